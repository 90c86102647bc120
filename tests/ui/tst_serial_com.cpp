// The configurator's serial ports on Windows: a COM port that the test run maps to a pty and feeds with lines
// (RO_TEST_SERIAL_PORT names it), read through Qt Serial Port; a port that is not there says so.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QElapsedTimer>
#include <QtTest>

#include <string>

#include "ui/services/Qt_Serial_Ports.h"

class Tst_Serial_Com : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_missing_port_says_so()
    {
        TQt_Serial_Ports ports;
        const auto opened = ports.Open("COM250", TSerial_Settings{});
        QVERIFY(!opened);
        QVERIFY2(opened.error().find("COM250: cannot be opened: ") == 0, opened.error().c_str());
    }
    void lines_written_into_the_port_arrive()
    {
        const QByteArray port = qgetenv("RO_TEST_SERIAL_PORT");
        if (port.isEmpty()) QSKIP("no port mapped (scripts/test_windows.sh maps one)");
        TQt_Serial_Ports ports;
        bool listed = false;
        if (auto list = ports.List())
            for (const TSerial_Port_Info& p : list.value()) listed = listed || p.Name == port.toStdString();
        QVERIFY(listed);
        auto opened = ports.Open(port.toStdString(), TSerial_Settings{});
        QVERIFY2(opened, opened ? "" : opened.error().c_str());
        std::unique_ptr<ISerial_Port> serial = std::move(opened).value();
        // The feeder writes one line after another; two whole ones show that bytes arrive in order, uncut.
        const std::string line = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
        std::string got;
        QElapsedTimer since;
        since.start();
        while (got.find(line + line) == std::string::npos && since.elapsed() < 60000) {
            char buffer[256];
            const TSerial_Read r = serial->Read(buffer, sizeof buffer, 200);
            QVERIFY2(!r.Ended, r.Message.c_str());
            got.append(buffer, r.Bytes);
        }
        QVERIFY2(got.find(line + line) != std::string::npos, got.c_str());
    }
};

QTEST_MAIN(Tst_Serial_Com)
#include "tst_serial_com.moc"
