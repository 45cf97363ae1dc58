#pragma once
// What the portrait DANFSE prints, without the report: the competence, the 11-digit number, the
// rate, the tax ids, CEP and telephone, the provider's and taker's boxes with their fallbacks,
// the stub's line, the service code box, the line-break marker, other information with the
// address of its QR code, the totals and the PDF document information. Money and numbers take
// the Brazilian forms whatever the machine's locale.

#include "fiscal/nfse/model/nfsNFSe.h"

#include <QStringList>

namespace nfse {
class TRvdNFSeDANFSeClass;
}

namespace danfse {

QString Competencia(const QString& competencia);
QString NumeroNota(const QString& numero); // "00000000123"; not numeric: all zeros
QString Money(const rtl::Currency& v);     // "###,##0.00"
QString ItemNumber(double v);              // two decimals, "." thousands, "," decimals
QString Aliquota(double aliquota);         // a fraction between 0 and 1 becomes a percentage
QString DataHora(rtl::TDateTime d);        // dd/mm/yyyy hh:nn; empty without a date

// Tax ids: digits zero-filled to 14 or 11 and masked; an empty one prints empty (a row of zeros
// would read as a false tax id).
QString Cnpj(const QString& s);
QString TakerCpfCnpj(const QString& s); // CNPJ when longer than 11 characters, else CPF
QString Cep(const QString& s);
QString Fone(const QString& s);

// The first text when it is not empty, else the second.
QString Or(const QString& a, const QString& b);

struct TPartyBox {
    QString Nome, CpfCnpj, InscMunicipal, InscEstadual, Endereco, Complemento, Municipio, UF, Telefone, Email;
};
TPartyBox Provider(const nfse::TNFSe& n, const nfse::TRvdNFSeDANFSeClass& d);
TPartyBox Taker(const nfse::TNFSe& n, const nfse::TRvdNFSeDANFSeClass& d);

// The stub's provider name (no trade-name step) and its second line.
QString StubProvider(const nfse::TNFSe& n, const nfse::TRvdNFSeDANFSeClass& d);
QString StubLine(const nfse::TNFSe& n);

// The service code box: whether its caption shows, the caption and the memo's lines.
struct TServiceCode {
    bool Visible = false;
    QString Caption = QStringLiteral("Código do Serviço:");
    QStringList Lines;
};
TServiceCode ServiceCode(const nfse::TNFSe& n, const QString& atividade);

// Every occurrence of the marker, in any letter case, becomes a line break; an empty marker none.
QString ReplaceMarker(QString text, const QString& marker);
// Splits a text on ";" into lines (the municipality heading, other information).
QStringList SemicolonLines(const QString& text);
QStringList OtherInformation(const nfse::TNFSe& n, const QString& fallback);
// The address the QR code encodes; empty when no QR code prints.
QString QrAddress(const nfse::TNFSe& n);

rtl::Currency FederalRetentions(const nfse::TValores& v);

QString PdfTitle(const nfse::TNFSe& n);
QString PdfKeywords(const nfse::TNFSe& n);

} // namespace danfse
