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

// A plain-text label (or picture) that reports a click, with a hand cursor.
class TClick_Label : public QLabel {
public:
    explicit TClick_Label(QWidget* parent);
    std::function<void()> On_Click;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
