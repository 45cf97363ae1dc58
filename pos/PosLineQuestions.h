#pragma once
// The line being rung up at the point of sale, as a view of its own: what the screen shows as it
// is rung up (the entry, the header's fields, the sale kind and the boxes), the dialogs its plan
// opens while it is priced (the red warning of an unknown code and its retry, the scale's weight,
// the price-table chooser, the price dialog) and then the plan's questions in their order (a short
// stock, the pizza, pasta and açaí builders, a supervisor's password for a restricted product and
// its slip), and how a refusal is told. It owns those dialogs and the fields they touch; what a
// question changes of the screen's own state goes back through a few callbacks.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "sales/SaleDocument.h"
#include "sales/SaleLines.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TCheckBox;
class TControl;
class TDataSet;
class TDatabase;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
class TLabel;
class TPanel;
class TPosItemList;
class TPosPricePreview;
class TPosRungLine;
class TPosScale;
class TQuery;

// What the line is shown with: the sale row, the product's photo, the scale, the preview and the
// screen's controls the line reads and marks.
struct TPosLineQuestionsUi {
    TDataSet* Sale = nullptr; // the sale row (its number on the slip; put in edit when a code is unknown)
    TQuery* Photo = nullptr;  // the product's photo
    TPosScale* Scale = nullptr;
    TPosPricePreview* Preview = nullptr;
    TEdit* Code = nullptr;         // yellow when a pizza is given up
    TEdit* Quantity = nullptr;     // the price dialog's quantity
    TCheckBox* Cash = nullptr;     // "À Vista", disabled for a product not sold in cash
    TCheckBox* Return = nullptr;   // "Devolução"
    TDBRadioGroup* Kind = nullptr; // VENDA_ENTREGAR
    TPosItemList* List = nullptr;
    TPanel* Banner = nullptr; // "SOLICITAR RETIRADA DO CAIXA", ...
    TDBEdit *Table = nullptr, *Comanda = nullptr, *Identification = nullptr;
    TEdit* Seller = nullptr;
    TLabel* SellerName = nullptr;
};

struct TPosLineQuestionsHost {
    // The screen's dialog mark, held while a dialog of the view is open.
    std::function<std::shared_ptr<void>()> Mark;
    // The control a refusal sends the focus to (none: it stays).
    std::function<TControl*(cadVendaMercadoLinha::TFocusTarget)> Control;
    // The line's store is open: a refusal's message waits for its end.
    std::function<bool()> Storing;
    std::function<void(TColor, const std::optional<QString>&)> Status;
    cadVendaMercadoDados::TSetting Company, Station;
    // The product of the line found (its first pricing): it is a drink, it is restricted.
    std::function<void(const SaleLines::TLinePlan&)> Found;
    // A price set other than a scale label's (the search's and the play area's prices go).
    std::function<void(bool scaleLabel)> Priced;
    std::function<void(int table)> TableChosen;
    // The price dialog confirmed, the line a drink or not.
    std::function<void(bool drink)> Confirmed;
    // A screen of the main window (the pasta and açaí builders): false when it was not opened.
    std::function<bool(const QString& screen, const QString& caption)> OpenScreen;
    // Restricted products are allowed in the sale already; `Allow` records the supervisor's login.
    std::function<bool()> Allowed;
    std::function<void(const QString& login)> Allow;
    // The screen's replaceable red warning and slip printers (empty: the real ones).
    const std::function<void()>* RedAlert = nullptr;
    const std::function<void(const QString& port, const QByteArray& bytes)>* WriteSlip = nullptr;
    const std::function<void(const QString& printer)>* PrintCutDocument = nullptr;
};

class TPosLineQuestions {
public:
    TPosLineQuestions(QWidget& screen, TDatabase& db, const TPosLineQuestionsUi& ui, TPosLineQuestionsHost host);
    TPosLineQuestions(const TPosLineQuestions&) = delete;
    TPosLineQuestions& operator=(const TPosLineQuestions&) = delete;

    // A refusal: the status line, the code emptied, the focus, the message, and a silent abort.
    [[noreturn]] void Refuse(const cadVendaMercadoLinha::TRefusal& refusal);
    // The line's preparation refused (the screen has dropped the line; a change left on the line
    // dataset is given up) or failed (the sale and line rows are read again as the database holds
    // them): the message told; a failure raises EAbort.
    void Refused(TDataSet& lines);
    [[noreturn]] void Failed(const std::exception& e, TDataSet& sale, TDataSet& line);
    // The entry and the sale as the screen shows them when the line of `code` and `quantity` (as
    // typed or passed) is rung up.
    cadVendaMercadoPosta::TLineScreen Screen(const QString& code, const QString& quantity) const;
    // The line's plan, its price asked as it goes (each answer goes into the request's cashier and
    // the plan is prepared again); `line` is the row being entered, `quantityText` the quantity as
    // typed. A refusal goes through the host (and raises).
    SaleLines::TLinePlan Price(const SaleDocument::TSaleDocument& document, SaleLines::TLineRequest& request,
                               const SaleLines::TSaleSettings& settings, const SaleLines::TStationContext& station,
                               TPosRungLine& line, const QString& quantityText);
    // The plan's questions in their order, answered into `answers`; an abandoned one raises. The
    // line being entered takes the plan's amounts, which a builder edits: what it holds after them.
    SaleLines::TAnswers::TBuiltLine Ask(const SaleLines::TLinePlan& plan, TPosRungLine& line,
                                        SaleLines::TAnswers& answers);
    // The pizza builder for a line of `description` ("PIZZA ENTREGA": delivery prices); its line's
    // columns go into `line`; given up, the line is abandoned (EAbort).
    void BuildPizza(TPosRungLine& line, const QString& description);

private:
    // The red warning of an unknown code and its question: true to try the code again.
    bool Retry(const QString& message);
    void Restricted(const SaleLines::TQuestion& q, TPosRungLine& line);

    void Tell(const QString& message, TMsgDlgType type);

    QWidget& screen_;
    TDatabase& db_;
    TPosLineQuestionsUi ui_;
    TPosLineQuestionsHost host_;
    QString pending_; // a refusal met while the line's store is open, told once it has ended
};
