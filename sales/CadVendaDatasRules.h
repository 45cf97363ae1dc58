#pragma once
// The document's dates worked out on plain values: the document as closing it or turning it into
// an open form takes it (the header's typed edits of SaleDocumentHeader say what they write), and
// the days of the validity pair of the header strip. The screen reads the header into these values
// and writes the columns that come back in order.

#include "sales/CadVendaCampos.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentHeader.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace CadVendaDatasRules {

// A date column as read: none when null, else its day number (TDateTime).
using TData = std::optional<double>;
inline TData DataDe(const TDataSet* s, const char* column)
{
    TField* f = s && s->Active() ? s->FindField(QLatin1String(column)) : nullptr;
    return f && !f->IsNull() ? TData(f->AsDateTime()) : std::nullopt;
}

struct TDocumento {
    // The header's dates, the company's settings (line of business, service shop, validity days)
    // and the user's code from their rows; the rest is the screen's to fill.
    static TDocumento FromRows(const TDataSet* header, const TDataSet* empresa, const TDataSet* usuario = nullptr);
    QString Business;         // the company's line of business
    bool ServiceShop = false; // a plain shop that sells services (EMPRESA_SERVICO)
    QString User;             // the user's CODIGO; empty for none
    QDateTime Now;
    QVariant DtVenda;         // DT_VENDA as stored
    TData Venda, Entrada;     // DT_VENDA, NOTA_DT_ENTRADA
    bool ValidadeNula = true; // VALIDADE_ORC is null
    bool ModoEstadia = false; // the screen is in stay mode
    bool AlterandoSalvo = false;
    bool PickUp = false; // the validity edit is the pick-up date ("Dt.Retirar*")
    bool Typed = false;  // the number was typed
    int ValidadeOrc = 0; // the company's EMPRESA_VALIDADEORC
    // A stored document that holds its quote number (NR_ORCAMENTO), from the header; the number
    // it held when its alteration began (empty: none); the number a new open form is proposed.
    bool QuoteStored = false;
    QString QuoteWhenAltered;
    std::function<qint64()> NextQuote;
};

// What the line of business does to a document (SaleBusiness, the one mapping of a business's name).
using SaleBusiness::FatosDoRamo;
using SaleBusiness::TFatosDoRamo;

// The document's quote state as the header's typed edits take it (SaleDocumentHeader::Closed,
// Opened): the user's code as a number, the dates as moments.
SaleDocumentHeader::TQuoteState Estado(const TDocumento& d);

// The days of the validity pair once its date is left, and its date once its days are left
// (SaleDocumentHeader::DateLeft, DaysLeft), over the header row as it stands (a sale: any
// document but a purchase).
SaleDocumentHeader::THeaderChange DiasAoSair(const TDataSet* header, bool semData);
SaleDocumentHeader::THeaderChange DataAoSair(const TDataSet* header);

// A new document's date left on another day than today by a user who may not change it (their
// ALTERAR_VENDA "N"): the date goes back to now unless a supervisor allows it.
bool DataPedeSenha(bool inserting, bool userMayNot, TData venda, const QDate& today);

} // namespace CadVendaDatasRules
