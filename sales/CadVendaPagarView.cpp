/*
 * Keeps four picker codes and the payable rows of a purchase in step, in both directions. Mudou
 * takes a typed text through the lookup into the chosen codes and stamps them on the rows, while
 * Rolou goes from the current row back to codes and texts. The codes live in a TEscolhidos owned
 * by the caller, and AntesDeGravar reads them again when a row is posted. Texts set by the code
 * itself go through Show, with the change handler muted, so that showing a row is not taken for a
 * choice.
 */
#include "sales/CadVendaPagarView.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/SalesScreens.h"

#include <QDate>

#include <map>

namespace CadVendaPagar {

namespace {

namespace L = CadVendaLeituras;

struct TPicker {
    const char* column;
    CadVendaBuscas::TBusca lookup;
};

// Adapts a finance lookup to the picker's result. With no lookup registered the answer is a
// default choice, and a negative code drops the name so that a failed search leaves no text
// behind.
CadVendaBuscas::TEscolha Finance(const SalesScreens::TFinanceLookup& lookup, TDatabase* db, const QString& text)
{
    if (!lookup) return {};
    const SalesScreens::TFinanceChoice choice = lookup(db, text);
    return {choice.Code, choice.Code < 0 ? QString() : choice.Name, QString()};
}

// Every payable row takes the chosen code (none below 1), its scroll handler kept off.
void Stamp(TDataSet* rows, const char* column, int code)
{
    // First and the edits below need open rows; with none there is nothing to stamp, and the code
    // waits in the chosen codes for the next post.
    if (!rows->Active() || rows->IsEmpty()) return;
    // A handler that shows the current row would overwrite the chosen codes in the middle of the
    // pass, as each Next moves to a row not stamped yet.
    const TDataSetNotifyEvent scroll = rows->AfterScroll;
    rows->AfterScroll = nullptr;
    for (rows->First(); !rows->Eof(); rows->Next())
        CadVendaDinheiroEscrita::Altera(*rows, [&](TDataSet& row) {
            TField* f = row.FieldByName(QLatin1String(column));
            // No choice is stored as null, not as 0 or -1.
            if (code < 1) f->Clear();
            else f->SetAsInteger(code);
        });
    rows->AfterScroll = scroll;
}

// The pickers by name: the payable column each fills and its lookup. The group and department
// lookups are registered by the finance screens; until then those two pickers stay disabled (see
// dsClientesStateChange).
const std::map<QString, TPicker> kPickers{
    {QStringLiteral("FlatEdit20"),
     {"COD_FUNCIONARIO", [](TDatabase* db, const QString& t) { return CadVendaBuscas::Funcionario(db, t, true); }}},
    {QStringLiteral("FlatEdit7"),
     {"COD_SETOR", [](TDatabase* db, const QString& t) { return Finance(SalesScreens::GroupLookup(), db, t); }}},
    {QStringLiteral("FlatEdit22"), {"VEIC_CODIGO", CadVendaBuscas::Veiculo}},
    {QStringLiteral("FlatEdit8"),
     {"COD_DEPARTAMENTO",
      [](TDatabase* db, const QString& t) { return Finance(SalesScreens::DepartmentLookup(), db, t); }}},
};

// A picker's text set without running its change handler.
void Show(TEdit* picker, const QString& text)
{
    const vcl::TMutedEvent muted(picker->OnChange);
    picker->SetText(text);
}

// The field's own pointer type decides which widget class is expected under that name.
template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, FlatEdit20, "FlatEdit20");
    Find(owner, FlatEdit7, "FlatEdit7");
    Find(owner, FlatEdit22, "FlatEdit22");
    Find(owner, FlatEdit8, "FlatEdit8");
    Find(owner, gridPagar, "gridPagar");
}

// The rows and the chosen codes are held by pointer and reference, so both must outlive the view.
// The widgets must already exist under `owner`, since Setup looks them up at once.
TView::TView(const QObject& owner, TDatabase& db, TTable* payables, TEscolhidos& chosen, TEscolhe escolhe)
    : db_(db), rows_(payables), chosen_(chosen), escolhe_(std::move(escolhe))
{
    Ui.Setup(owner);
}

void TView::Compra()
{
    // A negative code is skipped by PagarAoGravar, so the text "COMPRAS" is shown while COD_SETOR
    // is left out of the posted columns.
    chosen_.Grupo = -2;
    Show(Ui.FlatEdit7, QStringLiteral("COMPRAS"));
    // Without a department the picker and its code stay as they were.
    if (const auto first = L::PrimeiroDepartamento(db_)) {
        chosen_.Departamento = first->Code;
        Show(Ui.FlatEdit8, first->Text);
    }
}

// The code is reset to -1 before the lookup, so a text that finds nothing clears the column in the
// rows instead of leaving the previous choice there. Focus moves on in either case.
void TView::Mudou(TEdit* picker)
{
    auto it = kPickers.find(picker->Name());
    // Any picker other than the first three counts as the department, which matches the fallback
    // column given to Stamp below.
    int* chosen = picker == Ui.FlatEdit20   ? &chosen_.Funcionario
                  : picker == Ui.FlatEdit7  ? &chosen_.Grupo
                  : picker == Ui.FlatEdit22 ? &chosen_.Veiculo
                                            : &chosen_.Departamento;
    *chosen = -1;
    if (it != kPickers.end()) escolhe_(picker, *chosen, it->second.lookup);
    Stamp(rows_, it != kPickers.end() ? it->second.column : "COD_DEPARTAMENTO", *chosen);
    ::SelectNext(picker, true, true);
}

// Rows being inserted or edited are passed over: their stored codes are not final, and reading
// them would replace what the user has just chosen.
void TView::Rolou(TDataSet* d)
{
    if (!d->Active() || d->State() != dsBrowse) return;
    if (d->IsEmpty()) {
        chosen_ = TEscolhidos();
        return;
    }
    const auto chosen = L::EscolhasPagar(db_, d);
    // A row only in the cache is not found: the panel keeps what was chosen for the new rows.
    if (!chosen) return;
    // The code is set along with its text because the muted handler will not look it up.
    auto show = [](TEdit* picker, int& code, const L::TEscolha& e) {
        code = e.Code;
        Show(picker, e.Text);
    };
    show(Ui.FlatEdit20, chosen_.Funcionario, chosen->Funcionario);
    show(Ui.FlatEdit7, chosen_.Grupo, chosen->Grupo);
    show(Ui.FlatEdit22, chosen_.Veiculo, chosen->Veiculo);
    show(Ui.FlatEdit8, chosen_.Departamento, chosen->Departamento);
}

// Negative codes are left out, so the row keeps what it has in those columns. Without the data
// module the company is empty and CD_EMPRESA is left out too.
void TView::AntesDeGravar(TDataSet* d)
{
    CampoGravaTodos(d, CadVendaParcelasPlano::PagarAoGravar(
                           chosen_.Funcionario, chosen_.Grupo, chosen_.Departamento, chosen_.Veiculo,
                           dadosF ? CampoTexto(dadosF->qryEmpresa, "COD_EMPRESA") : QString()));
}

void TView::Desenha()
{
    // The colour is that of the row the dataset stands on, so the grid must have it positioned on
    // the row being drawn.
    const auto colour = CadVendaParcelasDados::CorDaLinha(*rows_, QDate::currentDate(), clWindowText);
    if (TCanvas* canvas = Ui.gridPagar->Canvas(); canvas && colour) canvas->Font().SetColor(TColor(*colour));
}

} // namespace CadVendaPagar
