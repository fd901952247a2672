#pragma once

#include "api/APIError.h"
#include "api/MultipartFile.h"
#include "model/JsonElements.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class ReplyReader;

// Text keys to text values: a query, or a JSON object of strings.
using StringMap = QMap<QString, QString>;

// A JSON body: an object or an array, nested to any depth.
using JsonBody = std::variant<QJsonObject, QJsonArray>;

// What a request sends: JSON ("Content-Type: application/json") or a
// multipart form (a fresh boundary per request).
using RequestBody = std::variant<QJsonObject, QJsonArray, MultipartForm>;

// The one client of the portal API.
//
//   auto me = co_await api.request<AuthUser>(u"me"_s, "GET");
//   auto sent = co_await api.post<SMSActionResult>(u"sms/send-transactional"_s, fields, this);
//
// Every operation returns APIResult<T>: T decoded from a 2xx body (a record,
// QList of records, or std::optional of either, which accepts only a JSON
// null as none; an empty body is the decoding error), or an APIError.
// Nothing is retried, logged or cached.
//
// Paths are relative, without a leading slash ("contacts/" + QString::number(id)).
// Text from the server goes into a path only through pathSegment(); a "." or
// ".." segment fails as InvalidURL before anything is sent. Query values are
// text; an empty query sends no "?".
//
// Each request sends, in order: Accept, the client-identification header,
// X-App-Version, Authorization (when a token is set), Content-Type (with a
// body). It times out after 60 s without progress (the network error),
// follows redirects only within the portal's origin, never ignores TLS
// errors, and goes out over plain http only to a loopback address.
//
// A reply body may hold at most its endpoint's replyLimit(), counted as it
// arrives and after decompression; a longer one is aborted at once and ends
// as the network error "The server's reply was too large.". A body of
// poolDecodeBytes() or more is decoded on Qt's thread pool, so the window
// keeps answering while a long list is read; shorter ones at once. The body of a
// POST is sent once: a connection that closes before any reply is the network
// error, never a second send. A network error after the whole request went
// out says so (APIError::isOutcomeUnknown()).
//
// owner (optional): when it is destroyed while its request is in flight, the
// request is aborted and ends as APIError::Cancelled. A widget awaiting a
// request still follows the lifetime rules: take QPointer self(this) first and
// return when it is null after the co_await, or use QCoro::connect.
//
// Destroying the client aborts its requests (they end as Cancelled). A
// client whose parent is the application object (the shared one) is
// destroyed by a post routine of the application, before it takes down its
// event dispatcher: Qt's network thread then still cleans up the requests in
// flight, which it leaves behind later.
class APIClient final : public QObject
{
    Q_OBJECT

public:
    explicit APIClient(QUrl baseURL, QObject* parent = nullptr);
    ~APIClient() override;

    // The application's client on the build's portal address.
    static APIClient& shared();

    // Runs for a 401 on any path but exactly "login" and "verify-otp",
    // before the caller sees the error. The session store installs it.
    std::function<void()> onUnauthorized;

    // The bearer token of the session, set and cleared by the session store
    // (the token file only keeps it between launches). An empty token is none.
    // A token holding a control character is never sent.
    void setSessionToken(std::optional<QString> token);
    const std::optional<QString>& sessionToken() const { return m_token; }

    // Idle time after which a request fails with the network error (60 s).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The longest reply an endpoint may send: from its largest realistic
    // list with room (the table in APIClient.cpp says which and why); every
    // reply that holds no long list, a few MiB.
    static qint64 replyLimit(QStringView path);
    // The limit of that path here: replyLimit(), or one limit for every path
    // where setMaxReplyBytes() set one (tests; 0 goes back to each path's own).
    qint64 maxReplyBytes(QStringView path) const { return m_maxReplyBytes > 0 ? m_maxReplyBytes : replyLimit(path); }
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }

    // Bodies from this size up are decoded on the thread pool: reading them
    // would take longer than a frame on the window's thread.
    static constexpr qint64 defaultPoolDecodeBytes = 256 * 1024;
    qint64 poolDecodeBytes() const { return m_poolDecodeBytes; }
    void setPoolDecodeBytes(qint64 bytes) { m_poolDecodeBytes = bytes; }

    QUrl baseURL() const { return m_baseURL; }

    // Text percent-encoded as one path segment: "/", "?", "#", "%" and the
    // like cannot change which resource is asked for.
    static QString pathSegment(const QString& text);

    // "localhost" or a loopback address: the only hosts plain http may reach.
    static bool isLoopbackHost(const QString& host);

    // Whether a relative path can be asked for at all: a "." or ".." segment
    // (also percent-encoded) would name another resource than the one
    // written, so such a request fails as InvalidURL before anything is sent.
    static bool isRequestablePath(const QString& path);

    template<class T>
    QCoro::Task<APIResult<T>> request(QString path, QByteArray method, StringMap query = {},
                                      std::optional<RequestBody> body = std::nullopt,
                                      QObject* owner = nullptr);

    // POST of a JSON object of strings (an empty map sends {}).
    template<class T>
    QCoro::Task<APIResult<T>> post(QString path, StringMap body, QObject* owner = nullptr)
    {
        return request<T>(std::move(path), "POST", {}, jsonObject(body), owner);
    }

    // PUT of a JSON object of strings.
    template<class T>
    QCoro::Task<APIResult<T>> put(QString path, StringMap body, QObject* owner = nullptr)
    {
        return request<T>(std::move(path), "PUT", {}, jsonObject(body), owner);
    }

    // Any method with a free JSON body.
    template<class T>
    QCoro::Task<APIResult<T>> send(QString path, QByteArray method, JsonBody body,
                                   QObject* owner = nullptr)
    {
        return request<T>(std::move(path), std::move(method), {},
                          std::visit([](auto& json) { return RequestBody(std::move(json)); }, body),
                          owner);
    }

    // POST of a multipart form: the text fields in order, then the files.
    template<class T>
    QCoro::Task<APIResult<T>> upload(QString path, FormFields fields, QList<MultipartFile> files,
                                     QObject* owner = nullptr)
    {
        return request<T>(std::move(path), "POST", {},
                          MultipartForm{std::move(fields), std::move(files)}, owner);
    }

private:
    // The body of a 2xx reply. (A struct, not a bare QByteArray: with g++ 12,
    // awaiting a Task of std::expected whose value converts from nullptr does
    // not compile where assertions are on.)
    struct ReplyBody
    {
        QByteArray bytes;
        // What request() needs after the wait, when the client may be gone.
        qint64 poolDecodeBytes = 0;
        bool owned = false;
        QPointer<QObject> owner;
    };

    // Runs `work` on the thread pool and resumes here when it is done; the
    // destruction of `owner` meanwhile sets the stop flag `work` is given.
    // Touches nothing of a client.
    static QCoro::Task<> onPool(std::function<void(const DecodeStop&)> work, QPointer<QObject> owner);

    // Decodes `bytes` as T into `result`, giving the text back as it is
    // read, and lets the rest go where it ran.
    template<class T>
    static std::function<void(const DecodeStop&)> decodeWork(std::shared_ptr<std::optional<Decoded<T>>> result,
                                                             QByteArray bytes)
    {
        return [result = std::move(result), bytes = std::move(bytes)](const DecodeStop& stop) mutable {
            {
                const JsonElements::TextRelease release(bytes);
                result->emplace(decodeReply<T>(bytes, &stop));
            }
            bytes = QByteArray();
        };
    }

    // The undecoded core of every request: the body of a 2xx reply, or the
    // error (the unauthorized hook has run by then).
    QCoro::Task<APIResult<ReplyBody>> fetch(QString path, QByteArray method, StringMap query,
                                             std::optional<RequestBody> body, QObject* owner);

    static QJsonObject jsonObject(const StringMap& map);
    std::optional<QUrl> requestURL(const QString& path, const StringMap& query) const;
    void setHeaders(QNetworkRequest& request) const;
    APIResult<ReplyBody> finish(QNetworkReply* reply, ReplyReader& reader, const QString& path);
    APIResult<ReplyBody> mapStatus(const QString& path, int status, const QByteArray& body);
    static void cancel(QNetworkReply* reply);

    QUrl m_baseURL;
    QNetworkAccessManager* m_network;
    std::optional<QString> m_token;
    std::chrono::milliseconds m_timeout{std::chrono::seconds(60)};
    qint64 m_maxReplyBytes = 0;
    qint64 m_poolDecodeBytes = defaultPoolDecodeBytes;
    QSet<QNetworkReply*> m_inFlight;
};

template<class T>
QCoro::Task<APIResult<T>> APIClient::request(QString path, QByteArray method, StringMap query,
                                             std::optional<RequestBody> body, QObject* owner)
{
    static_assert(!std::is_convertible_v<std::nullptr_t, T>,
                  "ask for a record, a list or an optional (see ReplyBody)");
    // Nothing of the client is touched after the wait.
    APIResult<ReplyBody> reply =
        co_await fetch(std::move(path), std::move(method), std::move(query), std::move(body), owner);
    if (!reply)
        co_return std::unexpected(std::move(reply.error()));
    ReplyBody received = std::move(*reply);
    // A short body at once; a long one on the pool, its text let go there
    // before the records come back.
    if (received.bytes.size() < received.poolDecodeBytes) {
        Decoded<T> decoded = decodeReply<T>(received.bytes);
        if (!decoded)
            co_return std::unexpected(APIError::decoding(std::move(decoded.error().detail)));
        co_return std::move(*decoded);
    }
    if (received.owned && !received.owner)
        co_return std::unexpected(APIError::cancelled(QStringLiteral("Operation canceled")));
    auto result = std::make_shared<std::optional<Decoded<T>>>();
    // The text is handed over outside the coroutine: g++ 12 copies a value
    // moved into a lambda made in a coroutine, and the copy outlives its data.
    std::function<void(const DecodeStop&)> work = decodeWork<T>(result, std::exchange(received.bytes, QByteArray()));
    co_await onPool(std::move(work), received.owner);
    Decoded<T>& decoded = **result;
    if (!decoded) {
        if (JsonElements::isStopped(decoded.error()))
            co_return std::unexpected(APIError::cancelled(QStringLiteral("Operation canceled")));
        co_return std::unexpected(APIError::decoding(std::move(decoded.error().detail)));
    }
    co_return std::move(*decoded);
}
