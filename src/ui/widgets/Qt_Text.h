// UTF-8 std::string to and from QString.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QString>
#include <string>

// UTF-8 std::string of the core to and from QString.
inline QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
