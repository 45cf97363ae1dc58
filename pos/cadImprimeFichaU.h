#pragma once
// "Imprimindo": the order-ticket printer. A small modal window that shows "ENVIANDO IMPRESSÃO",
// prints the tickets of one run from a one-shot timer after it is shown and closes itself with a
// second one. The caller hands it a run context (the mode, the item rows, the point-of-sale texts,
// the options and the station); the tickets are composed in the form's own line model, never in a
// caller's control. An error of the run closes the window too: it goes to the program's error
// handler (shown and filed), the tickets already printed stay printed and the items of the tickets
// that did not print are pending again.

#include "platform/vcl/Forms.h"
#include "pos/cadImprimeFichaRules.h"

#include <functional>

class TcadImprimeFichaF : public TForm {
public:
    explicit TcadImprimeFichaF(QWidget* owner = nullptr, TDatabase* db = nullptr);

    // ---- Set by the caller before the show ----
    bool Reimpressao = false;
    QString Mesa, Comanda, SenhaAtendimento;
    cadImprimeFichaRules::TRunContext Context; // Reimpressao, Mesa, Comanda and SenhaAtendimento are copied in
    // Where a job prints (PrintTicket unless a test replaces it); answers the error.
    std::function<QString(const cadImprimeFichaRules::TJob&)> PrintJob;
    // The order-pad number query (OrderPadNumber on Banco unless replaced).
    cadImprimeFichaRules::TOrderPad OrderPad;
    // The pasta and açaí compositions of an item block (reprint mode), read from Banco.
    cadImprimeFichaRules::TComposition ImprimeMacarrao, ImprimeAcai;

    TDatabase* Banco;
    TLabel* Label1; // "ENVIANDO IMPRESSÃO"
    TTimer* Timer1; // the run
    TTimer* Timer4; // the close

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer4Timer(TObject* Sender);

    // After the run.
    const QList<cadImprimeFichaRules::TJob>& Printed() const { return printed_; }
    QString Error() const { return error_; }

private:
    QList<cadImprimeFichaRules::TJob> printed_;
    QString error_;
};

namespace cadImprimeFicha {
// Makes the job's printer the current one (names compared upper-cased; no match keeps the current
// printer) and prints the ticket there as one rich-text job with the job's title.
QString PrintTicket(const cadImprimeFichaRules::TJob& job);
// One item row from the current record of a list with the item columns (absent columns read empty).
cadImprimeFichaRules::TItemRow RowOf(TDataSet& list);
// The rows of a list from its current record onwards (`all`), or the current one alone.
QList<cadImprimeFichaRules::TItemRow> RowsOf(TDataSet& list, bool all);
// The point-of-sale screen's texts, the options of the login and the station of a run.
cadImprimeFichaRules::TRunContext ContextFromPointOfSale(const cadImprimeFichaRules::TScreenTexts& screen);
// "TcadImprimeFichaF" in the main window's registry, opened by the item screen in reprint mode.
void RegisterScreens();
} // namespace cadImprimeFicha
