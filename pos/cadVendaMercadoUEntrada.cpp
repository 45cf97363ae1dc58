// The point-of-sale screen's item entry: the code and quantity fields' handlers (their view,
// TPosEntryFields, owns the keypad, the product search and registration), storing what was typed
// as a line, kits and promotion splits.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/PosRungLine.h"
#include "pos/PosSaleList.h"
#include "pos/PosScale.h"
#include "pos/cadVendaMercadoCamposEntrada.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QScopeGuard>

#include <memory>
#include <utility>

using namespace cadVendaMercadoRules;
namespace VML = cadVendaMercadoLinha;
namespace Posta = cadVendaMercadoPosta;
namespace Entrada = cadVendaMercadoEntrada;

// ---- Code field ---------------------------------------------------------------------------------

void TcadVendaMercadoF::suiEdit1Enter(TObject*) { Entry().CodeEntered(); }

void TcadVendaMercadoF::suiEdit1Exit(TObject*) { Entry().CodeLeft(); }

void TcadVendaMercadoF::suiEdit1KeyPress(TObject*, QChar& Key) { Entry().CodeKey(Key); }

// Of the shift state only Ctrl reaches the view, as a plain bool; Shift and Alt are dropped here.
void TcadVendaMercadoF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState Shift)
{
    Entry().CodeKeyDown(Key, Shift.Contains(ssCtrl));
}

void TcadVendaMercadoF::suiEdit1Change(TObject*) { Entry().CodeChanged(); }

void TcadVendaMercadoF::suiEdit1Click(TObject*) { Entry().CodeClicked(); }

std::optional<QString> TcadVendaMercadoF::TouchKeypad() { return Entry().TouchKeypad(); }

std::optional<QString> TcadVendaMercadoF::KeypadInto(TEdit* field) { return Entry().KeypadInto(field); }

void TcadVendaMercadoF::suiEdit1DblClick(TObject*) { Entry().SearchAsked(); }

// ---- Quantity field -----------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit2Enter(TObject*) { Entry().QuantityEntered(); }

void TcadVendaMercadoF::suiDBEdit2Exit(TObject*) { Entry().QuantityLeft(); }

void TcadVendaMercadoF::suiDBEdit2KeyPress(TObject*, QChar& Key) { Entry().QuantityKey(Key); }

void TcadVendaMercadoF::suiDBEdit2KeyDown(TObject*, Word& Key, TShiftState) { Entry().QuantityKeyDown(Key); }

void TcadVendaMercadoF::suiDBEdit2Click(TObject*) { Entry().QuantityClicked(); }

void TcadVendaMercadoF::FlatButton20Click(TObject*) { Entry().StepQuantity(-1); }

void TcadVendaMercadoF::FlatButton21Click(TObject*) { Entry().StepQuantity(1); }

void TcadVendaMercadoF::StepQuantityField(int step) { Entry().StepQuantity(step); }

void TcadVendaMercadoF::ReturnFocus() { FocusEntry(VML::TEntryMove::Return); }

cadVendaMercadoLinha::TEntryFields TcadVendaMercadoF::EntryFields() { return Entry().Fields(); }

TControl* TcadVendaMercadoF::EntryControl(cadVendaMercadoLinha::TFocusTarget target) { return Entry().Control(target); }

void TcadVendaMercadoF::FocusEntry(cadVendaMercadoLinha::TEntryMove move) { Entry().Focus(move); }

void TcadVendaMercadoF::TrocadeLado() { Entry().Swap(); }

// The code field emptied without running its change handler.
void TcadVendaMercadoF::ClearCode() { Entry().ClearCode(); }

// ---- Storing a line ------------------------------------------------------------------------------

void TcadVendaMercadoF::AdicionaProduto() { AdicionaProduto({suiEdit1->Text(), suiDBEdit2->Text()}); }

// Rings one typed entry in stages: the stop check, the cash-session check, BeginLine to create the
// pending line, then PostLine to price and store it. A product that turns out to be a kit leaves
// PostLine as an EAbort with KitPending set, and LancaKit finishes the work.
void TcadVendaMercadoF::AdicionaProduto(const TLineEntry& entry)
{
    // Nothing has been touched yet at this point, so a stopped entry can simply return. A missing
    // code returns silently; the other reasons go through LineStopped first.
    const Entrada::TEntryStop stop = Entry().Stops(StartingUp, entry.Code, Scale->Weighing());
    if (stop != Entrada::TEntryStop::None) {
        if (stop != Entrada::TEntryStop::NoCode) Entrada::LineStopped(*this);
        return;
    }
    // A closed item dataset counts as an empty sale here. VerificaCaixaAberto rewrites CashClosed,
    // so the caption test must come after it.
    if (cadVendaMercadoEstado::AsksRegisterAtLine(*this, !tbItens->Active() || tbItens->IsEmpty())) {
        VerificaCaixaAberto();
        if (!CashClosed) Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
    }
    // The text returned here is kept because SearchRefused takes it back when the line is refused.
    const QString status = SaleList().Searching();
    // PostLine works on rungLine_ and returns at once when it is empty, so the line must be
    // created before the post.
    rungLine_ = Entrada::BeginLine(*tbVendaMercado, *tbItens,
                                   Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S"),
                                   Empresa(QStringLiteral("COD_CFOP")), MarkPrinted);
    SaleList().HidePhoto();
    try {
        // The entry is held only while PostLine runs. The guard clears it on an exception too,
        // before the catch block below starts, so LancaKit already runs without it.
        lineEntry_ = entry;
        const auto entryEnd = qScopeGuard([this] { lineEntry_.reset(); });
        PostLine();
    } catch (const rtl::EAbort&) {
        // EAbort has two meanings here: with KitPending set it hands over to the kit, otherwise it
        // is a refusal and goes on to the caller. Other exceptions pass through without this
        // cleanup.
        if (!KitPending) {
            // A refused code goes, so that the next scan is not appended to it; a refusal
            // that named itself on the status line keeps it.
            suiEdit1->Clear();
            SaleList().SearchRefused(status);
            throw;
        }
        // The flag is cleared before LancaKit, which can throw itself; left set, it would make the
        // next refused line be taken for a kit.
        KitPending = false;
        LancaKit();
    }
    // Reached after a stored line or kit, not after a refusal, which has been thrown again above.
    if (Panel14->Visible()) ReturnFocus();
}

// Stores the kit whose single line was abandoned in PostLine. It takes over the plan, drops the
// pending line, settles the credit question, commits all components and then lists the stored
// lines through ShowStoredLines, as PostLine does.
void TcadVendaMercadoF::LancaKit()
{
    // The kit's plan, as the line's post held it.
    const std::shared_ptr<SaleLines::TLinePlan> kit = std::exchange(linePlan_, nullptr);
    // The plan was moved into a local first, so it survives whatever the cancel does to the
    // members. Without a plan the pending line is still dropped, and nothing is stored.
    CancelPendingLine();
    if (!kit) return;
    // The identified customer's credit is asked once for the whole kit, before its transaction.
    if (cadVendaMercadoDadosTela::CreditHeld(*tbVendaMercado, CreditCheckCustomer) &&
        !CreditAllows(SaleLines::KitTotal(*BancoDefault, KitProduct, KitQuantity, LineSettings()))) {
        // A kit refused for credit also counts as expanded and empties the code field. This EAbort
        // is thrown from inside AdicionaProduto's catch block, so that block does not catch it
        // again and it reaches the caller.
        KitExpanded = true;
        suiEdit1->Clear();
        throw rtl::EAbort();
    }
    // The line routine stores the kit whole or not at all: its components are one transaction.
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([&] {
        // The sale is read inside the callback, at the moment StoreLine runs it. The empty braces
        // mean that no answers go with a kit, where PostLine passes lineAnswers_.
        SaleDocument::TSaleDocument document = cadVendaMercadoPosta::HeldDocument(CurrentSale(), ScreenSale());
        return SaleLines::Commit(*BancoDefault, document, *kit, {}, LineSettings(), LineStation());
    });
    // Not reached when StoreLine throws: the code then stays in the field.
    KitExpanded = true;
    suiEdit1->Clear();
    SaleList().Unstored(result);
    ShowStoredLines(result);
}

// ---- Product search, preview, registration --------------------------------------------------------

void TcadVendaMercadoF::FlatButton18Click(TObject* Sender) { Entry().Search(Sender != nullptr); }

void TcadVendaMercadoF::suiButton13Click(TObject*) { Entry().Register(); }

// Builds the entry view on first use and keeps it for later calls. The callbacks capture the
// screen and so read its state when called, but the widget pointers, Preview's included, are
// copied once: they must exist before the first call and must not be replaced afterwards.
TPosEntryFields& TcadVendaMercadoF::Entry()
{
    if (!entry_) {
        TPosEntryHost host;
        host.Ring = [this] { AdicionaProduto(); };
        host.OpenSale = [this] { Entrada::OpenSaleTables(*tbVendaMercado, *tbItens); };
        // Unlike OpenSale, this leaves the tables alone while a line is pending.
        host.OpenLine = [this] {
            if (!rungLine_) Entrada::OpenSaleTables(*tbVendaMercado, *tbItens);
        };
        // False tells the view that the screen is blocked; MarkPrinted then keeps its value.
        host.Typed = [this] {
            if (Bloqueado()) return false;
            MarkPrinted = false;
            return true;
        };
        host.Focus = [this](VML::TEntryMove move) { FocusEntry(move); };
        host.Station = [this](const QString& c) { return Station(c); };
        host.OnlyTables = [this] { return Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"); };
        host.FocusTable = [this] { FocusTableField(); };
        host.CodeLeft = [this] { CancelPendingLine(); };
        // The withdrawal notice is recognised by its exact caption, so rewording it where it is
        // set needs the same change here.
        host.Withdrawal = [this] {
            return Panel36->Visible() && Panel36->Caption() == QLatin1String("SOLICITAR RETIRADA DO CAIXA");
        };
        // Withdrawal is copied into the capture, since host is moved away below; it must therefore
        // be assigned before this line. The search price is given up on each typed code, even
        // while the notice shows.
        host.CodeTyped = [this, banner = host.Withdrawal] {
            UseSearchPrice = false;
            return !banner();
        };
        // The mark lasts as long as the view holds the pointer; shared_ptr<void> still destroys it
        // as a TDialogMark.
        host.Mark = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); };
        host.Right = [this](const QString& c) { return UserRight(c); };
        // SearchFromKeyboard is read after SearchChosen has run, so the view gets the value as it
        // stands then.
        host.Searched = [this](const std::optional<Posta::TSearchPrice>& chosen) {
            Entrada::SearchChosen(*this, chosen);
            return SearchFromKeyboard;
        };
        // The widgets are matched by position, and suiDBEdit1 fills both the third and the eighth
        // place.
        entry_ = std::make_shared<TPosEntryFields>(TPosEntryWidgets{suiEdit1, suiDBEdit2, suiDBEdit1, Preview.get(),
                                                                    this, BancoDefault, Panel2, suiDBEdit1, suiDBEdit3,
                                                                    suiDBEdit9, suiEdit2},
                                                   std::move(host));
    }
    return *entry_;
}
