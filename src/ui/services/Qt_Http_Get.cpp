// Asynchronous HTTP GET over Qt Network, with one time limit for the whole exchange.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Http_Get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "ui/widgets/Qt_Text.h"

TQt_Http_Get::TQt_Http_Get(int timeout_ms) : timeout_ms_(timeout_ms) {}

TQt_Http_Get::~TQt_Http_Get() = default;

void TQt_Http_Get::Get(const std::string& url, std::function<void(std::optional<std::string> body)> done)
{
    QNetworkRequest request{QUrl(Q(url))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
    QNetworkReply* reply = manager_->get(request);

    // One limit for the whole exchange, so a server that trickles bytes cannot hold the check open.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(timeout_ms_);

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)]() {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<std::string> body;
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            const QByteArray bytes = reply->readAll();
            body = std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        reply->deleteLater();
        done(std::move(body));
    });
}
