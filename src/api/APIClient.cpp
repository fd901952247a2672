#include "api/APIClient.h"

#include "api/BuildSettings.h"
#include "api/ReplyAbort.h"
#include "api/ReplyReader.h"
#include "api/SingleSendBody.h"
#include "model/OutsideText.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <algorithm>

namespace {

// Value of the client-identification header, agreed with the portal.
constexpr char clientIdValue[] = "pellixsms-macos";

// Set on a reply that the client aborted for its caller.
constexpr char cancelledProperty[] = "pellixCancelled";

bool hasControlCharacter(const QString& text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Methods that may be sent again without changing the outcome; the body of
// any other goes out once (SingleSendBody).
bool isIdempotent(const QByteArray& method)
{
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

// Failures below HTTP: no connection, timeout, TLS, refused redirect, proxy.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Clients that belong to the application object.
QList<QPointer<APIClient>>& applicationClients()
{
    static QList<QPointer<APIClient>> clients;
    return clients;
}

void deleteApplicationClients()
{
    const auto clients = std::exchange(applicationClients(), {});
    for (const QPointer<APIClient>& client : clients)
        delete client.data();
}

// The longest reply of each endpoint whose list the server alone decides
// (it pages none of these): the most records a large account realistically
// has, at twice the size of a typical record on the wire, for longer texts.
struct ListLimit
{
    QLatin1StringView path;  // "#" stands for a decimal id
    qint64 records;
    qint64 recordBytes;
};
constexpr qint64 million = 1'000'000;
const ListLimit listLimits[] = {
    // A business that has sent for years; a record is ~300 bytes.
    {QLatin1StringView("sms/history"), million, 640},
    // The numbers of a large customer base, and a group holding all of them.
    {QLatin1StringView("contacts"), million, 160},
    {QLatin1StringView("contact-groups/#"), million, 32},
    // Resellers keep groups, sender IDs and sub-users by the thousand; a
    // million of each leaves room beyond any account seen.
    {QLatin1StringView("contact-groups"), million, 256},
    {QLatin1StringView("schedule/meta"), million, 128},
    {QLatin1StringView("sender-ids"), million, 1024},
    {QLatin1StringView("sms/send-meta"), million, 128},
    {QLatin1StringView("system-users"), million, 640},
    // A reseller's commissions, one per charge of each referred customer;
    // a page may hold them all.
    {QLatin1StringView("referral/commissions"), million, 512},
    // Asked for 20, a server may send them all: years of notices.
    {QLatin1StringView("notifications"), million, 512},
    // Scheduled campaigns (a message of up to 5 SMS pages each).
    {QLatin1StringView("schedule"), 100'000, 2048},
};

// Every other reply holds one record or a short list of a few kilobytes.
constexpr qint64 otherReplyLimit = 8 * 1024 * 1024;

bool pathMatches(QStringView path, QLatin1StringView pattern)
{
    if (!pattern.endsWith(QLatin1Char('#')))
        return path == pattern;
    const QLatin1StringView prefix = pattern.chopped(1);
    if (!path.startsWith(prefix) || path.size() == prefix.size())
        return false;
    const QStringView id = path.sliced(prefix.size());
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

qint64 APIClient::replyLimit(QStringView path)
{
    for (const ListLimit& limit : listLimits) {
        if (pathMatches(path, limit.path))
            return limit.records * limit.recordBytes;
    }
    return otherReplyLimit;
}

APIClient::APIClient(QUrl baseURL, QObject* parent)
    : QObject(parent)
    , m_baseURL(std::move(baseURL))
    , m_network(new QNetworkAccessManager(this))
{
    // The bearer token never follows a redirect to another origin.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // The application object deletes its children only after it has taken
    // down its event dispatcher; Qt's network thread then leaves the requests
    // still in flight behind (a leak at every exit with a reply pending).
    // Its post routines run before that.
    if (parent && parent == QCoreApplication::instance()) {
        if (applicationClients().isEmpty())
            qAddPostRoutine(deleteApplicationClients);
        applicationClients().append(this);
    }
}

APIClient::~APIClient()
{
    // A reply must finish before it goes: aborting resumes its waiting
    // coroutine now, while the client still exists.
    const auto inFlight = m_inFlight;
    for (QNetworkReply* reply : inFlight)
        cancel(reply);
}

APIClient& APIClient::shared()
{
    static QPointer<APIClient> instance;
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        instance = new APIClient(QUrl(QString::fromUtf8(portalBaseURL), QUrl::StrictMode),
                                 QCoreApplication::instance());
    }
    return *instance;
}

void APIClient::setSessionToken(std::optional<QString> token)
{
    if (token && token->isEmpty())
        token.reset();
    m_token = std::move(token);
}

bool APIClient::isLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString APIClient::pathSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QJsonObject APIClient::jsonObject(const StringMap& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

bool APIClient::isRequestablePath(const QString& path)
{
    // "." and ".." would name another resource than the one written.
    for (QStringView segment : QStringView(path).split(u'/')) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == u"." || decoded == u"..")
            return false;
    }
    return true;
}

std::optional<QUrl> APIClient::requestURL(const QString& path, const StringMap& query) const
{
    if (!m_baseURL.isValid() || m_baseURL.host().isEmpty())
        return std::nullopt;
    // Plain http only to this machine (tests and the demo portal).
    const QString scheme = m_baseURL.scheme();
    if (scheme != u"https" && !(scheme == u"http" && isLoopbackHost(m_baseURL.host())))
        return std::nullopt;

    if (!isRequestablePath(path))
        return std::nullopt;

    QUrl url = m_baseURL;
    QString basePath = url.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    // Tolerant: characters a path does not allow are encoded, and the
    // segments that pathSegment() encoded stay as they are.
    url.setPath(basePath + path, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        // Everything but letters, digits and "-._~" is encoded: a value
        // keeps its "%", "&", "=" and "+" (which some servers read as a space).
        QByteArray items;
        for (auto it = query.cbegin(); it != query.cend(); ++it) {
            if (!items.isEmpty())
                items += '&';
            items += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
        }
        url.setQuery(QString::fromLatin1(items), QUrl::StrictMode);
    }
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void APIClient::setHeaders(QNetworkRequest& request) const
{
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader(clientIdHeaderName, clientIdValue);
    request.setRawHeader("X-App-Version", appVersionString);
    // A control character would end the header line and start another one.
    if (m_token && !hasControlCharacter(*m_token))
        request.setRawHeader("Authorization", "Bearer " + m_token->toUtf8());
}

QCoro::Task<APIResult<APIClient::ReplyBody>>
APIClient::fetch(QString path, QByteArray method, StringMap query, std::optional<RequestBody> body,
                 QObject* owner)
{
    const std::optional<QUrl> url = requestURL(path, query);
    if (!url)
        co_return std::unexpected(APIError::invalidURL());

    QNetworkRequest request(*url);
    request.setTransferTimeout(int(m_timeout.count()));
    setHeaders(request);

    QByteArray payload;
    if (body) {
        if (auto* form = std::get_if<MultipartForm>(&*body)) {
            const QString boundary = newMultipartBoundary();
            request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary.toUtf8());
            payload = multipartBody(form->fields, form->files, boundary);
        } else {
            request.setRawHeader("Content-Type", "application/json");
            const QJsonDocument document = std::holds_alternative<QJsonObject>(*body)
                                               ? QJsonDocument(std::get<QJsonObject>(*body))
                                               : QJsonDocument(std::get<QJsonArray>(*body));
            payload = document.toJson(QJsonDocument::Compact);
        }
    }

    QNetworkReply* reply = nullptr;
    if (!body) {
        reply = m_network->sendCustomRequest(request, method);
    } else if (isIdempotent(method)) {
        reply = m_network->sendCustomRequest(request, method, payload);
    } else {
        auto* device = new SingleSendBody(payload);
        reply = m_network->sendCustomRequest(request, method, device);
        device->setReply(reply);
    }
    auto* reader = new ReplyReader(reply, maxReplyBytes(path), payload.size());
    m_inFlight.insert(reply);
    if (owner) {
        // Queued: the owner is half destroyed when it says so; the abort
        // and whatever the waiting coroutine does next run after it is gone.
        connect(owner, &QObject::destroyed, reply, [reply] { cancel(reply); }, Qt::QueuedConnection);
    }

    const qint64 poolDecode = m_poolDecodeBytes;
    const QPointer<QObject> watched(owner);
    co_await reply;
    APIResult<ReplyBody> result = finish(reply, *reader, path);
    if (result) {
        result->poolDecodeBytes = poolDecode;
        result->owned = owner != nullptr;
        result->owner = watched;
    }
    co_return result;
}

namespace {

// Not a coroutine: values moved into a lambda made in one are copied by g++ 12.
QFuture<void> startOnPool(std::function<void(const DecodeStop&)> work, std::shared_ptr<DecodeStop> stop)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, stop = std::move(stop), work = std::move(work)] {
        work(*stop);
        promise->finish();
    });
    return done;
}

} // namespace

QCoro::Task<> APIClient::onPool(std::function<void(const DecodeStop&)> work, QPointer<QObject> owner)
{
    auto stop = std::make_shared<DecodeStop>(false);
    // Lives while this waits: the owner's destruction reaches the work
    // through it, and not after.
    QObject watch;
    if (owner)
        connect(owner, &QObject::destroyed, &watch, [stop] { stop->store(true); });
    QFuture<void> done = startOnPool(std::move(work), stop);
    co_await done;
}

void APIClient::cancel(QNetworkReply* reply)
{
    if (reply->isFinished())
        return;
    reply->setProperty(cancelledProperty, true);
    abortReply(reply);
}

APIResult<APIClient::ReplyBody> APIClient::finish(QNetworkReply* reply, ReplyReader& reader, const QString& path)
{
    // The coroutine is resumed from the reply's finished(): no later signal
    // may resume it again, and the reply is released only after it returns.
    QObject::disconnect(reply, &QNetworkReply::finished, nullptr, nullptr);
    m_inFlight.remove(reply);
    reply->deleteLater();

    const QNetworkReply::NetworkError error = reply->error();
    const bool sent = reader.requestSent();
    if (reply->property(cancelledProperty).toBool())
        return std::unexpected(APIError::cancelled(reply->errorString()));
    if (reader.isTooLarge())
        return std::unexpected(APIError::replyTooLarge(sent));
    // Qt ends a reply whose transfer timeout fired as if it had been
    // aborted; its text would read as a cancellation.
    if (error == QNetworkReply::OperationCanceledError)
        return std::unexpected(APIError::network(QStringLiteral("The request timed out."), sent));
    // Qt wanted to send the request again, and its body refused.
    if (error == QNetworkReply::ContentReSendError)
        return std::unexpected(APIError::network(QStringLiteral("The connection closed before the server answered."), sent));
    if (isTransportError(error))
        return std::unexpected(APIError::network(reply->errorString(), sent));

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status the reply was not HTTP; that counts as status 0.
    return mapStatus(path, status.isValid() ? status.toInt() : 0, reader.takeBody());
}

APIResult<APIClient::ReplyBody> APIClient::mapStatus(const QString& path, int status, const QByteArray& body)
{
    if (status >= 200 && status <= 299)
        return ReplyBody{body};

    QJsonObject object;
    std::optional<QString> message;
    if (const Decoded<QJsonValue> json = parseJson(body); json && json->isObject()) {
        object = json->toObject();
        if (const QJsonValue m = object.value(u"message"); m.isString())
            message = OutsideText::prose(m.toString());
    }

    if (status == 422) {
        if (const QJsonValue errors = object.value(u"errors"); errors.isObject())
            return std::unexpected(APIError::validation(message, flattenValidationErrors(errors.toObject())));
        return std::unexpected(APIError::server(status, message));
    }
    if (status == 403) {
        if (const QJsonValue accountStatus = object.value(u"account_status"); accountStatus.isString())
            return std::unexpected(APIError::accountLocked(OutsideText::label(accountStatus.toString()), message));
        return std::unexpected(APIError::server(status, message));
    }
    if (status == 401) {
        // A wrong password or one-time code must not end a session.
        if (path != u"login" && path != u"verify-otp" && onUnauthorized) {
            const auto hook = onUnauthorized;
            hook();
        }
        return std::unexpected(APIError::unauthorized(message));
    }
    return std::unexpected(APIError::server(status, message));
}
