#pragma once
// A CPF or CNPJ edit that a person reads: while it does not have the focus it shows the number
// masked ("000.000.000-00", "00.000.000/0000-00", by the project's one routine), and while it
// has the focus the number as stored, which is what is typed and written back.
#include "platform/ui/dbcontrols.h"

namespace zempo {

class EditCpfCnpj : public ui::DBEdit {
    Q_OBJECT
public:
    explicit EditCpfCnpj(QWidget* parent, const QString& name);
    void exited() override;

protected:
    void fieldChanged() override;

private:
    void mascara();
};

}  // namespace zempo
