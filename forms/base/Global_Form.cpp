/*
 * Sets the older frame's defaults and size, then lets applyToolBarFrame fill the tool-bar members,
 * which hold no valid pointer until then.
 */
#include "forms/base/Global_Form.h"

#include "platform/ui/colors.h"

namespace zempo {

TF_Global_Form::TF_Global_Form(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("<Inserir um Título>");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setColor(ui::colors::buttonFace());
    resize(480, 320);
    applyToolBarFrame(*this, false);
}

void TF_Global_Form::B_SairClick(QObject*) {
    closeForm();
}

}  // namespace zempo
