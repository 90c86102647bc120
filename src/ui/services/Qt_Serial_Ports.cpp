// The serial ports through Qt Serial Port: the list, and a port read in a thread of its own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Serial_Ports.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "ui/widgets/Qt_Text.h"

namespace {

QSerialPort::Parity Parity_Of(TSerial_Parity p)
{
    return p == TSerial_Parity::Odd ? QSerialPort::OddParity : p == TSerial_Parity::Even ? QSerialPort::EvenParity : QSerialPort::NoParity;
}

// Why an open failed, in words a user can act on.
std::string Open_Reason(const QSerialPort& port)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError: return "no such serial port";
    case QSerialPort::PermissionError: return "busy or not permitted (another program may hold the port): " + S(port.errorString());
    default: return S(port.errorString());
    }
}

// What the port's thread received, handed to the reader under a lock.
struct TInbox {
    std::mutex Lock;
    std::condition_variable Arrived;
    std::string Bytes;
    bool Ended = false;
    std::string Message;
};

class TQt_Serial_Port final : public ISerial_Port {
public:
    TQt_Serial_Port(std::string name, const TSerial_Settings& settings) : name_(std::move(name))
    {
        thread_.start();
        port_ = new QSerialPort;
        port_->moveToThread(&thread_);
        // Opened in its own thread, so every later call and signal of the port stays there.
        QMetaObject::invokeMethod(port_, [this, settings] { Open_There(settings); }, Qt::BlockingQueuedConnection);
    }
    ~TQt_Serial_Port() override
    {
        QMetaObject::invokeMethod(port_, [this] { delete port_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    const std::string& Open_Error() const { return open_error_; }

    TSerial_Read Read(char* buffer, size_t capacity, int timeout_ms) override
    {
        std::unique_lock lock(inbox_.Lock);
        inbox_.Arrived.wait_for(lock, std::chrono::milliseconds(std::max(timeout_ms, 1)),
                                [this] { return !inbox_.Bytes.empty() || inbox_.Ended; });
        if (inbox_.Bytes.empty() && inbox_.Ended) return {0, true, name_ + ": reading ended: " + inbox_.Message};
        const size_t n = std::min(capacity, inbox_.Bytes.size());
        std::memcpy(buffer, inbox_.Bytes.data(), n);
        inbox_.Bytes.erase(0, n);
        return {n, false, {}};
    }

private:
    void Open_There(const TSerial_Settings& settings)
    {
        port_->setPortName(Q(name_));
        if (!port_->open(QIODevice::ReadOnly)) {
            open_error_ = Open_Reason(*port_);
            return;
        }
        const bool set = port_->setBaudRate(settings.Baud) && port_->setDataBits(QSerialPort::Data8) &&
                         port_->setParity(Parity_Of(settings.Parity)) &&
                         port_->setStopBits(settings.Stop_Bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                         port_->setFlowControl(QSerialPort::NoFlowControl);
        if (!set) {
            open_error_ = "the settings cannot be made: " + S(port_->errorString());
            port_->close();
            return;
        }
        QObject::connect(port_, &QSerialPort::readyRead, port_, [this] {
            const QByteArray got = port_->readAll();
            const std::lock_guard lock(inbox_.Lock);
            inbox_.Bytes.append(got.constData(), static_cast<size_t>(got.size()));
            inbox_.Arrived.notify_all();
        });
        // An adapter pulled out reports a resource error; nothing more comes then.
        QObject::connect(port_, &QSerialPort::errorOccurred, port_, [this](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
            const std::lock_guard lock(inbox_.Lock);
            inbox_.Ended = true;
            inbox_.Message = S(port_->errorString());
            inbox_.Arrived.notify_all();
        });
    }

    std::string name_;
    QThread thread_;
    QSerialPort* port_ = nullptr;
    std::string open_error_;
    TInbox inbox_;
};

}  // namespace

TResult<std::vector<TSerial_Port_Info>> TQt_Serial_Ports::List()
{
    std::vector<TSerial_Port_Info> ports;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) {
        // What the user knows the port by: COM3 on Windows, the device /dev/ttyUSB0 elsewhere.
#ifdef Q_OS_WIN
        TSerial_Port_Info info{S(p.portName()), S(p.description()), {}, {}};
#else
        TSerial_Port_Info info{S(p.systemLocation()), S(p.description()), {}, {}};
#endif
        if (p.hasVendorIdentifier()) info.Usb_Vendor = p.vendorIdentifier();
        if (p.hasProductIdentifier()) info.Usb_Product = p.productIdentifier();
        ports.push_back(std::move(info));
    }
    std::sort(ports.begin(), ports.end(), [](const TSerial_Port_Info& a, const TSerial_Port_Info& b) { return a.Name < b.Name; });
    return ports;
}

TResult<std::unique_ptr<ISerial_Port>> TQt_Serial_Ports::Open(const std::string& name, const TSerial_Settings& settings)
{
    auto port = std::make_unique<TQt_Serial_Port>(name, settings);
    if (!port->Open_Error().empty()) return Failure(name + ": cannot be opened: " + port->Open_Error());
    return std::unique_ptr<ISerial_Port>(std::move(port));
}
