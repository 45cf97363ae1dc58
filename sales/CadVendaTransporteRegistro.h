#pragma once
// The numbering and the registration of a sale's CT-e or MDF-e: the proposed number, and the
// registry row, the sale's number columns, the number released from other sales and the row
// marked "PENDENTE", written together.

#include "sales/CadVendaTransporteDados.h"

#include <QString>
#include <QVariant>

class TDatabase;

namespace CadVendaTransporte {

enum class TDocTransporte { Cte, Mdfe };

// The next number of the company's series (past its rows and its taken numbers) when the sale has
// none yet (its number column empty or 0), else the number already in the sale's row.
int NumeroProposto(TDatabase& db, TDocTransporte kind, int sale, const QVariant& saleNumber, int company, int series);

// What a registration did.
enum class TRegistroResultado {
    Registrado,   // the row, the sale's number and the taken number written
    Mantido,      // the sale's row was transmitted, cancelled or marked sent: it stays, nothing written
    NumeroOcupado // another sale's document holds the number and may have reached the authority
};
struct TRegistro {
    TRegistroResultado Resultado = TRegistroResultado::Registrado;
    QString Mensagem; // for NumeroOcupado, naming the sale
    explicit operator bool() const { return Resultado == TRegistroResultado::Registrado; }
};

// Replaces the sale's registry row of the kind that was neither transmitted, cancelled nor marked
// sent and, when none of those remains, inserts the new row with the XML's full path, takes the
// number in the table of taken numbers, writes the sale's number and series, releases the number
// from other sales' documents never sent and marks the sale's row "PENDENTE". A number of another
// sale's document that was sent, transmitted or cancelled is refused. One transaction: a failure
// or a refusal leaves none of it.
TRegistro RegistraDocumento(TDatabase& db, TDocTransporte kind, int sale, int number, int series, int company,
                            const QString& xmlPath);

// The XML file's name: digits of the number only.
QString NomeArquivo(TDocTransporte kind, int number);

// The sender of a CT-e (its customer row with district, city, state and country), column -> text;
// empty when there is no such customer.
TLinha Remetente(TDatabase& db, int cliente);
// A vehicle of an MDF-e with its state; the traction unit also with its kind of wheelset.
TLinha Veiculo(TDatabase& db, int veiculo, bool tracao);
// The traction unit (the first code) and the trailers of an MDF-e from the page's pending vehicle
// codes; a code of 0 or less is no vehicle.
void Veiculos(TDatabase& db, const int (&veiculos)[4], TMdfeDados& mdfe);

// The nature a CT-e is issued with: a normal one (or none chosen) takes its CFOP's nature in
// capitals, cut to 60 characters with "..."; any other kind keeps the kind's own text.
QString NaturezaCte(TDatabase& db, const QString& cfop, const QString& tipo);
// The status of the sale's registry row of the kind (null when there is none).
QVariant StatusRegistrado(TDatabase& db, TDocTransporte kind, int sale);

} // namespace CadVendaTransporte
