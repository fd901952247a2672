#pragma once

class QNetworkReply;

// Aborts a reply that has not finished: it finishes at once (a coroutine
// waiting on it runs inside this call) with OperationCanceledError. From then
// on the reply drops what Qt's network thread had sent it before it heard of
// the abort: an error among that (a 401 that was already on its way, or the
// error status of a body that came whole) would be a second report, which
// Qt 6.4 answers with "QNetworkReplyImplPrivate::error: Internal problem,
// this method must only be called once".
void abortReply(QNetworkReply* reply);
