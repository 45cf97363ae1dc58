#pragma once
// The two cancellation slips of the browser's "Excluir", built as lines with no widget: the short
// one (30 columns) is the sale screen's ticket, printed on the station's receipt printer; the long
// one (40 columns) goes as raw text to the printer's port, with the tail its model needs.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaExclusaoRules.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace PesqVendaExcluiImprime {

inline constexpr const char* MsgNaoImpresso = CadVendaExclusaoRules::TicketNaoImpresso;

// The long slip of one document.
struct TLongo {
    int Margem = 0;       // ECF_MARGEM_ESQ
    int LinhasSaltar = 0; // ECF_LINHAS_SALTAR
    QString Fantasia;     // EMPRESA.FANTASIA
    QString Data, Hora;   // as printed
    rtl::Currency Total{};
    QString Operador, CanceladoPor; // logins
    QString Site;                   // the maker's address
};
QStringList LinhasLongas(const TLongo& l);

// What the station and the company print on the slips of one exclusion.
struct TEstacao {
    int Margem = 0, LinhasSaltar = 0; // ECF_MARGEM_ESQ, ECF_LINHAS_SALTAR
    QString Fantasia;                 // EMPRESA.FANTASIA
    QString Operador;                 // the login excluding
    QString Site;                     // the maker's address
};
// The short slip of a document excluded for `motivo` at `agora`.
CadVendaExclusaoRules::TTicket Curto(const TEstacao& e, const QString& motivo, const QDateTime& agora,
                                     const QString& nf, rtl::Currency total);
// The long slip of a document excluded at `agora`, cancelled by `canceladoPor` (the operator when empty).
TLongo Longo(const TEstacao& e, const QDateTime& agora, rtl::Currency total, const QString& canceladoPor);

// The maker's address centred on a slip `colunas` wide, as the sale screen's ticket prints it.
QString LinhaSite(const QString& site, int colunas);

// The bytes the port receives: each line and its line end, accents stripped, then the tail of
// the model (ECF_IMPRESSORA); `trabalhoVazio` is set for a model that ends with an empty job on
// the current printer instead.
QByteArray BytesLongos(const QStringList& linhas, const QString& modelo, bool* trabalhoVazio = nullptr);

// ECF_PORTACORTE when set, else ECF_IMPRESSORA_NFISCAL cut before " /".
QString PortaLonga(const QString& portaCorte, const QString& impressoraNaoFiscal);

// True when the station names no printer ("NENHUMA" or empty).
bool SemImpressora(const QString& nome);

// The long slip's bytes to the port, and the empty job a model asks for; false with the reason.
bool ImprimeLongo(const QByteArray& bytes, const QString& porta, bool trabalhoVazio, QString& erro);

} // namespace PesqVendaExcluiImprime
