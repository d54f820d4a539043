#pragma once
// Conversions between the framework's types and Qt's, shared by the framework's parts.
#include <QColor>
#include <QString>

#include <string>

#include "framework/drawing/Color.h"

namespace fw {

inline QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }
inline Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

namespace detail {

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

}  // namespace detail
}  // namespace fw
