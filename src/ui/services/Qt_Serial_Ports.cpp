// The serial ports through Qt Serial Port: the list, and a port read in a thread of its own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Serial_Ports.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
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
    std::condition_variable Changed;
    std::string Bytes;
    bool Opened = false, Ended = false;
    std::string Open_Error, Message;
};

// The port is made, used and closed by a thread of its own, with Qt's waiting calls (no event loop: Wine's
// serial emulation delivers the waits' results, not the event loop's notifications). Read takes what it got.
class TQt_Serial_Port final : public ISerial_Port {
public:
    TQt_Serial_Port(std::string name, const TSerial_Settings& settings) : name_(std::move(name))
    {
        thread_.reset(QThread::create([this, settings] { Run(settings); }));
        thread_->start();
        std::unique_lock lock(inbox_.Lock);
        inbox_.Changed.wait(lock, [this] { return inbox_.Opened || !inbox_.Open_Error.empty(); });
    }
    ~TQt_Serial_Port() override
    {
        stop_ = true;
        thread_->wait();
    }
    std::string Open_Error()
    {
        const std::lock_guard lock(inbox_.Lock);
        return inbox_.Open_Error;
    }

    TSerial_Read Read(char* buffer, size_t capacity, int timeout_ms) override
    {
        std::unique_lock lock(inbox_.Lock);
        inbox_.Changed.wait_for(lock, std::chrono::milliseconds(std::max(timeout_ms, 1)),
                                [this] { return !inbox_.Bytes.empty() || inbox_.Ended; });
        if (inbox_.Bytes.empty() && inbox_.Ended) return {0, true, name_ + ": reading ended: " + inbox_.Message};
        const size_t n = std::min(capacity, inbox_.Bytes.size());
        std::memcpy(buffer, inbox_.Bytes.data(), n);
        inbox_.Bytes.erase(0, n);
        return {n, false, {}};
    }

private:
    static constexpr int Wait_Ms = 50;  // how soon the thread sees that the port is closed

    void Run(const TSerial_Settings& settings)
    {
        QSerialPort port;
        const std::string error = Open(port, settings);
        {
            const std::lock_guard lock(inbox_.Lock);
            inbox_.Opened = error.empty();
            inbox_.Open_Error = error;
            inbox_.Changed.notify_all();
        }
        while (error.empty() && !stop_) {
            const bool ready = port.waitForReadyRead(Wait_Ms);
            const QByteArray got = port.readAll();
            // An adapter pulled out reports a resource error; nothing more comes then.
            const bool ended = !ready && (port.error() == QSerialPort::ResourceError || port.error() == QSerialPort::ReadError);
            const std::lock_guard lock(inbox_.Lock);
            inbox_.Bytes.append(got.constData(), static_cast<size_t>(got.size()));
            if (ended) {
                inbox_.Ended = true;
                inbox_.Message = S(port.errorString());
            }
            inbox_.Changed.notify_all();
            if (ended) break;
        }
    }
    std::string Open(QSerialPort& port, const TSerial_Settings& settings) const
    {
        port.setPortName(Q(name_));
        if (!port.open(QIODevice::ReadOnly)) return Open_Reason(port);
        const bool set = port.setBaudRate(settings.Baud) && port.setDataBits(QSerialPort::Data8) &&
                         port.setParity(Parity_Of(settings.Parity)) &&
                         port.setStopBits(settings.Stop_Bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                         port.setFlowControl(QSerialPort::NoFlowControl);
        return set ? "" : "the settings cannot be made: " + S(port.errorString());
    }

    std::string name_;
    TInbox inbox_;
    std::atomic<bool> stop_ = false;
    std::unique_ptr<QThread> thread_;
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
