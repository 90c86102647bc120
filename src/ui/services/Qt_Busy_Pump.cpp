// The wait for the update tool: the modal busy indicator, its seconds count and its Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Busy_Pump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

#include "device/UBoot.h"
#include "common/UComon_Identity.h"
#include "ui/services/Qt_Owner_Window.h"
#include "ui/services/Qt_Screen.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

namespace {

// Stays until the wait ends: neither the window manager's close nor Escape takes it away.
class TBusy_Indicator : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

TQt_Busy_Pump::TQt_Busy_Pump(const TLang_Strings& lang, IClock& clock) : lang_(&lang), clock_(clock) {}

TQt_Busy_Pump::~TQt_Busy_Pump() = default;

void TQt_Busy_Pump::Show_Indicator()
{
    if (Before_Wait) Before_Wait();
    start_ms_ = clock_.Now_Ms();
    dialog_ = std::make_unique<TBusy_Indicator>(Owner_Window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setWindowTitle(QString::fromUtf8(Identity::SW_Code));
    auto* layout = new QVBoxLayout(dialog_.get());
    text_ = New_Plain_Label(dialog_.get());
    auto* bar = new QProgressBar(dialog_.get());
    bar->setRange(0, 0);
    auto* cancel = new QPushButton(Q((*lang_)[819]), dialog_.get());
    cancel->setObjectName("Btn_Cancel");
    QObject::connect(cancel, &QPushButton::clicked, [this] { stop_requested_ = true; });
    layout->addWidget(text_);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // The update tool centres its own window on the screen: this Cancel stays in sight above it.
    dialog_->adjustSize();
    Place_At_Top_Of_Screen(dialog_.get());
    dialog_->show();
}

void TQt_Busy_Pump::Process_Events(int wait_ms)
{
    if (!dialog_) Show_Indicator();
    text_->setText(Q(Tool_Wait_Text(*lang_, clock_.Now_Ms() - start_ms_)));
    // Input reaches the indicator only: it is modal, so the windows behind it take none.
    QCoreApplication::processEvents();
    if (wait_ms > 0) QThread::msleep(static_cast<unsigned long>(wait_ms));
}

bool TQt_Busy_Pump::Take_Stop_Request() { return std::exchange(stop_requested_, false); }

void TQt_Busy_Pump::Finish()
{
    // Input that arrived during the wait meets the modal indicator and is dropped, not replayed afterwards.
    if (dialog_) QCoreApplication::processEvents();
    dialog_.reset();
    text_ = nullptr;
}
