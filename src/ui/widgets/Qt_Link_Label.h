// Labels that report clicks: one with an HTML anchor, and a plain one that may be a Tab stop.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include <QLabel>

// A label that shows an HTML anchor and reports a click with the anchor's address.
class TLink_Label : public QLabel {
public:
    explicit TLink_Label(QWidget* parent);
    std::function<void(const std::string& link)> On_Link;
};

// A plain label (or picture) that reports a click, with a hand cursor. Given a focus policy, it is a Tab stop
// that Space or Enter clicks, framed while it has the focus.
class TClick_Label : public QLabel {
public:
    explicit TClick_Label(QWidget* parent);
    std::function<void()> On_Click;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
