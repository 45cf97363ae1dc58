#pragma once
// The CNPJ web lookup of the customer screen: the service's JSON answer read and checked whole,
// then the company's registration data written into the customer row being entered or changed.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDataSet;
class TDatabase;

namespace ConsultaCnpjRules {

// The text after key (found ignoring case) up to delimiter ("|&|" when empty), or its first 300
// characters without the delimiter; blanks and control characters trimmed; empty without key.
QString ExtractJsonText(const QString& data, const QString& key, const QString& delimiter);

// The string values of a JSON text by key, lower-cased: the first occurrence in document order
// at any depth wins. False when the text is not a JSON object.
bool FirstStringValues(const QByteArray& json, QHash<QString, QString>& values);

// The address queried for a typed CNPJ: only its 14 digits, encoded, after the service address.
// Empty, with refusal set, when the CNPJ or the address is not acceptable.
QString LookupUrl(const QString& serviceAddress, const QString& typed, QString* refusal);

struct TLookup {
    QString Error;                  // why nothing is filled; empty on success
    QHash<QString, QString> Values; // the answer's values by key
};
// Queries the service over https with the peer checked against caBundle (the system's when empty).
TLookup Fetch(const QString& serviceAddress, const QString& typed, const QString& caBundle, int timeoutSeconds = 30);
// Checks an answer (status and body) as Fetch does.
TLookup ReadAnswer(int status, const QByteArray& body);

// The columns to write, in the fill order, each value cut to its column's width (null empties a
// column). The state and municipality are located in the database.
QList<QPair<QString, QVariant>> FillColumns(const QHash<QString, QString>& values, TDatabase& db, const TDataSet& row);
// "62.01-5-01" -> "6201-5/01"; empty without digits.
QString CnaeFromCode(const QString& code);

} // namespace ConsultaCnpjRules
