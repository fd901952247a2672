#pragma once

#include "demo-portal/ReceivedForm.h"
#include "shell/ExternalLinks.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// Small helpers of the sender-ID tests: files to pick, the links the page
// opens, and the order id inside a payment page's address.

// Writes `bytes` into a file of that name in `dir`; its location for a drop zone.
inline QUrl writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return QUrl::fromLocalFile(path);
}

// Every link handed to the browser while it lives; none reaches a browser.
class LinkRecorder
{
public:
    LinkRecorder()
        : m_links(std::make_shared<QList<QUrl>>()),
          m_opener([links = m_links](const QUrl& url) {
              links->append(url);
              return true;
          })
    {
    }

    const QList<QUrl>& links() const { return *m_links; }

private:
    std::shared_ptr<QList<QUrl>> m_links;
    ScopedLinkOpener m_opener;
};

// The checkout carried after "#" in the address of the payment redirect page.
inline QJsonObject checkoutOf(const QUrl& paymentPage)
{
    const QByteArray json = QByteArray::fromPercentEncoding(paymentPage.fragment(QUrl::FullyEncoded).toLatin1());
    return QJsonDocument::fromJson(json).object();
}

inline QString orderIdOf(const QUrl& paymentPage)
{
    return checkoutOf(paymentPage).value(QStringLiteral("fields")).toObject().value(QStringLiteral("order_id")).toString();
}
