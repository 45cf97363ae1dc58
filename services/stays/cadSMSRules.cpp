/*
 * Works out how many characters a text message has left and appends messages to the CAD_SMS table,
 * one row per call.
 */
#include "services/stays/cadSMSRules.h"

#include "platform/data/DBTables.h"

#include <QVariant>

namespace cadSMSRules {

TContador Contador(const QString& mensagem)
{
    // A text of 160 characters gives 0 with no excess; 161 gives 1 with Excedeu set.
    const int resto = 160 - int(mensagem.size());
    return resto >= 0 ? TContador{resto, false} : TContador{-resto, true};
}

int Enfileira(TDatabase& db, const TMensagem& m)
{
    TTransactionGuard guard(&db, QStringLiteral("FILA_SMS"));
    // The code is drawn before the insert so that the same value can be returned.
    const QVariant codigo = db.QueryValue(QStringLiteral("SELECT GEN_ID(GEN_SMS_ID, 1) FROM RDB$DATABASE"));
    db.ExecSQL(
        QStringLiteral("INSERT INTO CAD_SMS (SMS_CODIGO, SMS_DATA, SMS_MENSAGEM, SMS_DESTINATARIO, SMS_TELEFONE, "
                       "USUARIO_CODIGO) VALUES (?, ?, ?, ?, ?, ?)"),
        {codigo, m.Momento.isValid() ? m.Momento : QDateTime::currentDateTime(), m.Texto, m.Destinatario, m.Telefone,
         m.Usuario > 0 ? QVariant(m.Usuario) : QVariant(QMetaType(QMetaType::Int))});
    guard.Commit();
    return codigo.toInt();
}

} // namespace cadSMSRules
