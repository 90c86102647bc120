// Serial ports through libserialport: the list with the adapters' descriptions and USB ids, and reading.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <libserialport.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/Serial_Port.h"
#include "platform/serial/Pty_Port.h"

namespace {

struct TPort_Free {
    void operator()(sp_port* p) const { sp_free_port(p); }
};
using TPort_Handle = std::unique_ptr<sp_port, TPort_Free>;

// Why a call failed, in words a user can act on: the system's message, and the group that opens serial
// ports on Linux when permission was refused.
std::string Reason(sp_return code)
{
    if (code != SP_ERR_FAIL) return code == SP_ERR_SUPP ? "not supported by this port" : "invalid settings";
    const int error = sp_last_error_code();
    char* text = sp_last_error_message();
    std::string reason = text ? text : "failed";
    sp_free_error_message(text);
#ifdef __linux__
    if (error == EACCES || error == EPERM) reason += " (membership of the dialout group lets a user open serial ports)";
#endif
    if (error == EBUSY) reason += " (another program holds the port)";
    return reason;
}

bool Names_Device_Node(const std::string& name) { return !name.empty() && name.front() == '/'; }

sp_parity Parity_Of(TSerial_Parity p)
{
    return p == TSerial_Parity::Odd ? SP_PARITY_ODD : p == TSerial_Parity::Even ? SP_PARITY_EVEN : SP_PARITY_NONE;
}

class TLib_Serial_Port final : public ISerial_Port {
public:
    TLib_Serial_Port(TPort_Handle port, std::string name) : port_(std::move(port)), name_(std::move(name)) {}
    ~TLib_Serial_Port() override { sp_close(port_.get()); }

    TSerial_Read Read(char* buffer, size_t capacity, int timeout_ms) override
    {
        const sp_return got = sp_blocking_read_next(port_.get(), buffer, capacity, static_cast<unsigned>(std::max(timeout_ms, 1)));
        if (got < 0) return {0, true, name_ + ": reading ended: " + Reason(got)};
        // An adapter pulled out may read as endless silence; its device node is gone then. Windows names a port
        // (COM3) without a node in the file system: there the read itself fails.
        std::error_code ec;
        if (got == 0 && Names_Device_Node(name_) && !std::filesystem::exists(std::filesystem::path(name_), ec) && !ec)
            return {0, true, name_ + ": reading ended: the port is gone (adapter unplugged?)"};
        return {static_cast<size_t>(got), false, {}};
    }

private:
    TPort_Handle port_;
    std::string name_;
};

std::string Text_Or_Empty(const char* text) { return text ? text : ""; }

}  // namespace

TResult<std::vector<TSerial_Port_Info>> List_Serial_Ports()
{
    sp_port** list = nullptr;
    const sp_return listed = sp_list_ports(&list);
    if (listed != SP_OK) return Failure("serial ports cannot be listed: " + Reason(listed));
    std::vector<TSerial_Port_Info> ports;
    for (sp_port** p = list; *p; ++p) {
        TSerial_Port_Info info{Text_Or_Empty(sp_get_port_name(*p)), Text_Or_Empty(sp_get_port_description(*p)), {}, {}};
        int vendor = 0, product = 0;
        if (sp_get_port_transport(*p) == SP_TRANSPORT_USB && sp_get_port_usb_vid_pid(*p, &vendor, &product) == SP_OK) {
            info.Usb_Vendor = vendor;
            info.Usb_Product = product;
        }
        ports.push_back(std::move(info));
    }
    sp_free_port_list(list);
    std::sort(ports.begin(), ports.end(), [](const TSerial_Port_Info& a, const TSerial_Port_Info& b) { return a.Name < b.Name; });
    return ports;
}

TResult<std::unique_ptr<ISerial_Port>> Open_Serial_Port(const std::string& name, const TSerial_Settings& settings)
{
    if (Names_Pty(name)) return Open_Pty_Port(name);
    sp_port* raw = nullptr;
    const sp_return found = sp_get_port_by_name(name.c_str(), &raw);
    if (found == SP_ERR_FAIL) return Failure(name + ": no such serial port: " + Reason(found));
    if (found != SP_OK) return Failure(name + ": not a serial port this system knows");
    TPort_Handle port(raw);
    const sp_return opened = sp_open(port.get(), SP_MODE_READ);
    if (opened != SP_OK) return Failure(name + ": cannot be opened: " + Reason(opened));
    std::unique_ptr<ISerial_Port> open = std::make_unique<TLib_Serial_Port>(std::move(port), name);
    sp_port* p = raw;
    const std::function<sp_return()> steps[] = {
        [&] { return sp_set_baudrate(p, settings.Baud); },
        [&] { return sp_set_bits(p, 8); },
        [&] { return sp_set_parity(p, Parity_Of(settings.Parity)); },
        [&] { return sp_set_stopbits(p, settings.Stop_Bits); },
        [&] { return sp_set_flowcontrol(p, SP_FLOWCONTROL_NONE); },
    };
    for (const auto& step : steps)
        if (const sp_return set = step(); set != SP_OK) return Failure(name + ": the settings cannot be made: " + Reason(set));
    return open;
}
