#pragma once
// The exclusion of the shown document as one routine over its header row: the rights and the
// supervisor's password, the row read again, the question by kind of document, the receipt check,
// the reason, then the exclusion in its one transaction. What it asks and tells goes through
// TPerguntas, so that the screen only answers and shows.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaExclusaoRules.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class TDataSet;
class TDatabase;

namespace CadVendaExclusaoDados {

// What the routine asks of the user.
struct TPerguntas {
    std::function<bool(const QString&)> Confirma;    // yes/no
    std::function<std::optional<int>()> Autoriza;    // the supervisor's password: who authorised, none when refused
    std::function<std::optional<QString>()> Motivo;  // the reason box: its text, none when given up
    std::function<void(const QString&, bool)> Aviso; // a notice; true for an error
};

// Who excludes, from where, and what the screen shows of the document.
struct TPedido {
    bool Lote = false;        // the sales browser's batch, confirmed there: no question per document
    bool PodeExcluir = false; // the user's EXCLUIR_VENDA
    bool MovCaixa = false;    // the user's MOV_CAIXA: a document paid already may go
    bool PedeMotivo = false;  // the company's EMP_IMPCANCELAMENTO with a receipt printer at the station
    int Usuario = 0;
    QString NumeroMostrado{}; // the number edit's text
    QDate Hoje{};
    // From the user's row (EXCLUIR_VENDA, MOV_CAIXA), the company's (EMP_IMPCANCELAMENTO) and the
    // station's receipt printer (CadVendaExclusaoRules::ImpressoraCupom).
    static TPedido FromRows(const TDataSet* usuario, const TDataSet* empresa, const TDataSet* estacao);
};

// What was excluded, for the ticket and the screen's next step; Excluido false when the routine
// stopped (told or asked before anything was written, or the exclusion failed and nothing changed).
struct TExcluido {
    bool Excluido = false;
    CadVendaExclusaoRules::TKind Tipo;
    QString Motivo;
    int Numero = 0;
    rtl::Currency Total{};
};

TExcluido Exclui(TDatabase& db, TDataSet& header, const TDataSet* empresa, const TPedido& pedido,
                 const TPerguntas& perguntas, bool& ocupado, bool& excluindo);

} // namespace CadVendaExclusaoDados
