#pragma once

#include "core/UserError.h"

#include <QList>
#include <QString>

// A failed database call: carries the server's (or the client library's) own
// message, or our own sentence (in Korean, as the user reads it) where the database
// layer refuses a call before it reaches the server. A failure reported by the
// client library also carries its error codes (the gds codes of the status vector,
// in order), so that a caller can tell a lost connection from a refused statement.
class DbError : public UserError
{
public:
    // Error codes of the client library (ISC codes) this layer tells apart.
    static constexpr qint64 kDeadlock = 335544336;            // isc_deadlock
    static constexpr qint64 kReadOnlyTransaction = 335544361; // isc_read_only_trans
    // isc_random: the engine's code for a refusal that has no code of its own. Firebird 3
    // refuses so an update of a row that another transaction deleted (and committed)
    // while the update waited for it, with the engine's "cannot update erased record".
    static constexpr qint64 kRandom = 335544382;
    static constexpr qint64 kConnectRejected = 335544421;    // isc_connect_reject
    static constexpr qint64 kUpdateConflict = 335544451;     // isc_update_conflict
    static constexpr qint64 kShutdown = 335544528;           // isc_shutdown
    static constexpr qint64 kConnectionLost = 335544648;     // isc_conn_lost
    static constexpr qint64 kNetworkError = 335544721;       // isc_network_error
    static constexpr qint64 kNetworkReadError = 335544726;   // isc_net_read_err
    static constexpr qint64 kNetworkWriteError = 335544727;  // isc_net_write_err
    static constexpr qint64 kLostDbConnection = 335544741;   // isc_lost_db_connection
    static constexpr qint64 kCancelled = 335544794;          // isc_cancelled
    static constexpr qint64 kAttachmentShutdown = 335544856; // isc_att_shutdown

    explicit DbError(const QString& message, QList<qint64> codes = {}, QString exceptionName = {})
        : UserError(message), m_codes(std::move(codes)), m_exceptionName(std::move(exceptionName))
    {
    }
    // Empty for the layer's own sentences.
    const QList<qint64>& codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    // The connection to the server is gone (network failure or server shutdown):
    // the call may not have reached the server, and the connection is of no more use.
    bool lostConnection() const
    {
        for (const qint64 code : {kShutdown, kConnectionLost, kNetworkError, kNetworkReadError,
                                  kNetworkWriteError, kLostDbConnection, kAttachmentShutdown}) {
            if (hasCode(code))
                return true;
        }
        return false;
    }
    // The name of the database exception a procedure or trigger raised (as the
    // schema declares it, upper case: "E_ENTRY_KEY_TAKEN"); empty for any other failure.
    const QString& exceptionName() const { return m_exceptionName; }
    // The call was stopped by Connection::cancel().
    bool cancelled() const { return hasCode(kCancelled); }
    // An update refused because another transaction deleted (and committed) its row
    // while the update waited for it: isc_random with the engine's "cannot update
    // erased record" as its argument, told apart once by the layer's error mapping.
    bool rowErasedMeanwhile() const { return m_rowErased; }
    DbError& setRowErasedMeanwhile()
    {
        m_rowErased = true;
        return *this;
    }

private:
    QList<qint64> m_codes;
    QString m_exceptionName;
    bool m_rowErased = false;
};
