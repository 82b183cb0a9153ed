#pragma once
// Number and date display of the form layer: the module-wide settings and formatters of the
// dataset layer (one settings object, never the process locale), with QString in and out.
#include <QString>

#include "platform/db/format.h"

namespace zempo::ui {

using db::DisplaySettings;
using db::displaySettings;

inline QString formatFloat(const QString& picture, double value) {
    return QString::fromStdString(db::formatFloat(picture.toStdString(), value));
}
inline QString formatDateTime(const QString& format, double days) {
    return QString::fromStdString(db::formatDateTime(format.toStdString(), days));
}
inline QString floatToStr(double value) {
    return QString::fromStdString(db::floatToStr(value));
}
inline QString dateToStr(double days) {
    return QString::fromStdString(db::dateToStr(days));
}
inline QString dateTimeToStr(double days) {
    return QString::fromStdString(db::dateTimeToStr(days));
}
// Throws db::ConvertError for a text that is no number / date.
inline double strToFloat(const QString& text) {
    return db::strToFloat(text.toStdString());
}
inline double strToDate(const QString& text) {
    return db::strToDate(text.toStdString());
}
inline QChar decimalSeparator() {
    return QChar(displaySettings().decimalSeparator);
}
inline QChar thousandSeparator() {
    return QChar(displaySettings().thousandSeparator);
}

// Text conversions between the dataset layer (UTF-8) and the form layer.
inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

}  // namespace zempo::ui
