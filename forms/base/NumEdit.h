#pragma once
// The module's single-line edit for numbers (weights, amounts, counts, page numbers). While
// focused it shows the plain number with a fixed count of decimals (a cleared edit stays
// empty) and filters the keys typed; unfocused it paints the number formatted (with thousands
// separators when asked), aligned right by default. With a range set (either bound not 0) it
// refuses to be left with a value outside it.
//
// The decimal and thousands separators are the module-wide display settings'.
#include <QLineEdit>

#include "platform/ui/control.h"
#include "platform/ui/widgets.h"

namespace zempo {

class TNumEdit : public QLineEdit, public ui::Control {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr, const QString& name = {});

    ui::TextAlign Alignment() const { return m_alignment; }
    void setAlignment(ui::TextAlign a);
    int Decimals() const { return m_decimals; }
    void setDecimals(int d);
    double MaxValue() const { return m_max; }
    void setMaxValue(double v) { m_max = v; }
    double MinValue() const { return m_min; }
    void setMinValue(double v) { m_min = v; }
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool s);
    // The number read from the text: its digits and its first decimal separator (later ones
    // are dropped), negative when the text begins with "-".
    double Value() const;
    void setValue(double v);
    // Raised when the user leaves the edit with a value out of range (a beep when unset).
    ui::NotifyEvent OnOutOfRange;

    // The text painted while unfocused (nothing while the text is empty).
    QString paintedText() const;
    // The plain text of a value: fixed notation with Decimals digits.
    QString fixedText(double v) const;

    bool readOnly() const override { return isReadOnly(); }
    void setReadOnly(bool r) override { QLineEdit::setReadOnly(r); }
    bool exitCheck() override;
    void entered() override;
    void exited() override { update(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool inRange() const;
    // Handles one typed character; true when the edit's own typing should insert it.
    bool filter(QChar c);

    ui::TextAlign m_alignment = ui::TextAlign::Right;
    int m_decimals = 2;
    double m_max = 0;
    double m_min = 0;
    bool m_showSeparator = true;
};

}  // namespace zempo
