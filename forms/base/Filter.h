#pragma once
// The older base of small OK/Cancel dialogs: the frame of TFilter5 (Filter5.h), with the
// buttons B_OK and B_Cancela, both closing the dialog with the result Cancel (heirs bind their
// own OK handler), and Enter moving to the next control (in a data-bound grid to the next
// column; a memo keeps Enter).
#include "forms/base/Filter5.h"

namespace zempo {

class TFilter : public BaseOkCancela {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr, const QString& name = "Filter");

    ui::ToolButton* B_OK;       // "&OK"
    ui::ToolButton* B_Cancela;  // "&Cancela"

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};

}  // namespace zempo
