#pragma once
// The exercise (tax period) of a tax page. Its label names the format the bank expects
// ("Exercício (MMAAAA)", "Exercício (DDMMAAAA)", "Exercício (AAAAMM)" ...), and the edit takes
// exactly as many characters as that format has: the column is wider than the shortest
// format, and a database written by an earlier build may still declare it narrower, so the
// edit never follows the column's size.
#include <QPointer>

#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"

namespace zempo {

// The number of characters of the format in a label's parentheses (the letters D, M and A,
// quotes aside): "Exercício (MMAAAA)" 6, "Exercício (\"DDMMAAAA\")" 8; 8 when the label names
// no format, the most any format takes.
int TamanhoExercicio(const QString& legenda);

class EditExercicio : public ui::DBEdit {
    Q_OBJECT
public:
    explicit EditExercicio(QWidget* parent, const QString& name);
    // The characters the edit takes from now on (the label sets it).
    void setLimite(int n);
    int limite() const { return m_limite; }
    void entered() override;
    void exited() override;

protected:
    void fieldChanged() override;

private:
    void aplicaLimite();
    void mostraInteiro(bool edicao);
    int m_limite = 8;
};

// The label of an exercise edit: every caption it is given sizes the edit.
class RotuloExercicio : public ui::Label {
    Q_OBJECT
public:
    RotuloExercicio(QWidget* parent, const QString& name, const QString& caption);
    void setEdit(EditExercicio* edit);
    void setCaption(const QString& c) override;

private:
    QPointer<EditExercicio> m_edit;
};

}  // namespace zempo
