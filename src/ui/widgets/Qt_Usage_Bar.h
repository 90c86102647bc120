// The bar of how much of the PROFINET data the sentences fill, in the warning colour when overfull.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QProgressBar>

// The bar of how much of the PROFINET data the sentences fill. Its text is shown as given (a translation may
// hold "%"), and its fill has a colour of its own, the warning colour when the data are overfull, in every
// widget style.
class TUsage_Bar : public QProgressBar {
public:
    explicit TUsage_Bar(QWidget* parent);
    QString text() const override { return text_; }
    void Show_Usage(int bytes, int size, bool over, const QString& text);

    static const QColor Warning;

private:
    QString text_;
    QString fill_;  // the colour of the fill now in the style sheet
};
