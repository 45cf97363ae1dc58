#pragma once
// Receipt numbers on the instalment rows: the two series (normal and fiscal) per company, the
// completeness count of a receipt, the undo and the missing-number scan of the receipt list. No
// widget: the settlement screen, the receivables console and the receipt list call it.
//
// A number is found and written in one transaction under the lock of its company and series
// (RECIBO_SERIE), so two stations issuing receipts at the same moment get different numbers.
// Inside it the covered rows are read again; a row numbered meanwhile by another station stops
// the receipt with kMesmoRecibo and nothing is written.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDatabase;

namespace ReciboRules {

enum class TSerie { Normal, Fiscal };

inline const QString kMesmoRecibo = QStringLiteral("Favor selecionar todos recebimentos deste recibo!");
inline const QString kDesfazer = QStringLiteral("Tem certeza que deseja desfazer recibo?");
inline const QString kPerguntaRecibo = QStringLiteral("Deseja imprimir um recibo agora?");
// "Favor selecionar todas parcelas do recibo " + n + "!"
QString TodasParcelasMessage(int numero);

// A selected row as the console listed it (0: no number or no company of the series).
struct TVista {
    int RecCodigo = 0;
    int Numero = 0, Empresa = 0;
};

// The same-receipt check before printing: when the row under the cursor carries a number, every
// selected row must carry that same one. Empty when it passes.
QString SameReceiptCheck(int numeroCursor, const QList<int>& numerosSelecionados);

// The next free number of the company's series (MAXNORMAL / MAXFISCAL): the largest one of the
// company, excluded rows counting, plus 1.
int NextNumber(TDatabase& db, int empresa, TSerie serie);

// The completeness count of the receipt of an instalment (qryTotalRecibo): the rows that are not
// excluded and carry its fiscal number when it has one, else its normal number (and company when
// set). 0 for an instalment without a number.
int ReceiptCount(TDatabase& db, int recCodigo);

struct TNumerar {
    TSerie Serie = TSerie::Normal;
    int Empresa = 0;
    rtl::TDateTime Agora = 0;
    QList<TVista> Linhas; // the rows the receipt covers, as shown
    // Fiscal: the confirmed declared value, spread over the selected rows (VL_FISCAL); empty or
    // not above 0 leaves VL_FISCAL empty.
    std::optional<rtl::Currency> VlFiscal;
    // Called inside the transaction once the number is found, before anything is written.
    std::function<void(int numero)> Antes;
};

struct TNumerado {
    int Numero = 0;
    bool Novo = false;    // a number was taken from the series
    QList<int> Numeradas; // rows written in this run
};

// Numbers the rows without a number (number or company empty) whose REC_CODIGO is above 0, all
// with one number: the number the receipt already carries, else the next of the company's
// series; DT_COBRANCA only where empty. Raises rtl::Exception(kMesmoRecibo) when a row no longer
// reads as shown, and data::ERowBusy when the series stayed held; nothing is written then.
TNumerado Number(TDatabase& db, const TNumerar& n);

// The settlement receipt: every settled row of the settlement group (BO_RECEBIDA 'S', the same
// RECTO_CODIGO) receives the number, the company and DT_COBRANCA = `cobranca`. The number is the
// one the instalment carried when the settlement began (`mantido`, with its company), else the
// next of the company's normal series.
struct TMantido {
    int Numero = 0, Empresa = 0; // 0: none
};
TNumerado NumberSettlement(TDatabase& db, int rectoCodigo, int empresa, const TMantido& mantido,
                           rtl::TDateTime cobranca);

// The undo of the series' receipt of the selected rows, in one transaction: every receipt met
// must be selected whole (else rtl::Exception(kMesmoRecibo), nothing written). Normal: RECIBO and
// EMPRESA_RECIBO emptied; fiscal: RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL and VL_FISCAL. DT_COBRANCA
// stays. Returns the rows cleared.
int Undo(TDatabase& db, TSerie serie, const QList<int>& recCodigos);

// The receipt list's missing numbers: between consecutive listed numbers that differ by more than
// 1, every number strictly between them. Rows without a number of the scanned kind are skipped.
QList<int> MissingNumbers(const QList<std::optional<int>>& numeros);

} // namespace ReciboRules
