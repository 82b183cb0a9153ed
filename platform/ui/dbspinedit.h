#pragma once
// A spin edit bound to a whole-number field: it shows the field of the current record (0 when
// it is Null), puts the dataset into edit mode when the user changes the value, by typing or
// by the arrows, and writes the value into the field at once, so that the record holds it
// whichever way the screen is left.
#include "platform/ui/dataaware.h"
#include "platform/ui/widgets.h"

namespace zempo::ui {

class DBSpinEdit : public SpinEdit, public DataBinding {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent, const QString& name = {});
    void commitPending() override { writePending(); }

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* e) override;
    void stepBy(int steps) override;

private:
    bool m_loading = false;
};

}  // namespace zempo::ui
