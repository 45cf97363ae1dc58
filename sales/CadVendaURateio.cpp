// The document screen's expenses spread over the lines (ICMS-ST base and value, freight,
// insurance, other expenses), the five amount edits, the Funrural note, the totals summed again
// from the lines, the occupancy of rooms and containers, the vehicle picker, the phone-data flag,
// the memos' capitals and the rental-invoice box.

#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentSave.h"

#include <algorithm>
#include <iterator>

namespace {

namespace M = CadVendaMoneyRules;

// Position p here pairs with position p of kRatHeaderColumns, and the same index addresses
// amounts[p] and Values[p]. Index 2, for instance, takes NOTA_VL_FRETE from the header and puts
// the shares in VL_FRETE, so a change of order in one list must be made in the other too.
const char* const kRatLineColumns[M::RateioPairs] = {"BC_ICMS_ST", "VL_ICMS_SUBST", "VL_FRETE", "VL_SEGURO",
                                                     "VL_OUTRAS_DESP"};
const char* const kRatHeaderColumns[M::RateioPairs] = {"NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST", "NOTA_VL_FRETE",
                                                       "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP"};

// The line handlers and the header's state handler, detached while the expenses are spread.
class TRatDetach {
public:
    // Copies the four handlers before clearing them. The destructor puts them back on every way
    // out of the scope, an exception included, so the form must outlive this object.
    explicit TRatDetach(TcadVendaF& f)
        : f_(f), beforePost_(f.tbVendaItem->BeforePost), afterScroll_(f.tbVendaItem->AfterScroll),
          dataChange_(f.dsVendaItem->OnDataChange), stateChange_(f.dsClientes->OnStateChange)
    {
        f.tbVendaItem->BeforePost = nullptr;
        f.tbVendaItem->AfterScroll = nullptr;
        f.dsVendaItem->OnDataChange = nullptr;
        f.dsClientes->OnStateChange = nullptr;
    }
    ~TRatDetach()
    {
        f_.tbVendaItem->BeforePost = beforePost_;
        f_.tbVendaItem->AfterScroll = afterScroll_;
        f_.dsVendaItem->OnDataChange = dataChange_;
        f_.dsClientes->OnStateChange = stateChange_;
    }
    // A copy would put the handlers back when it ended, while the first object still counted on
    // them being off.
    TRatDetach(const TRatDetach&) = delete;
    TRatDetach& operator=(const TRatDetach&) = delete;

private:
    TcadVendaF& f_;
    TDataSetNotifyEvent beforePost_, afterScroll_;
    std::function<void(TDataSource*, TField*)> dataChange_;
    std::function<void(TDataSource*)> stateChange_;
};

} // namespace

// ---- Apportionment --------------------------------------------------------------------------------

void TcadVendaF::Rateio()
{
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    TDataSet* h = tbClientes;
    TDataSet* l = tbVendaItem;
    {
        TcadVendaBusy busy(Ocupado);
        // With no lines the whole method ends here, without the totals below. RecalculaFrete and
        // DespesaExit therefore call RecalculaTotais themselves after Rateio.
        if (l->IsEmpty()) return;
        // A line still being edited is posted while its handlers are attached, so its own
        // BeforePost runs; the detaching comes afterwards.
        if (l->State() != dsBrowse) l->Post();
        rtl::Currency amounts[M::RateioPairs];
        for (int p = 0; p < M::RateioPairs; ++p) amounts[p] = CampoMoeda(h, kRatHeaderColumns[p]);
        // From here on, reading and writing the lines fires none of the four handlers. Declared
        // after busy, it is destroyed first, so the handlers are back before the busy guard ends.
        TRatDetach detach(*this);
        const TLinhasLidas<M::TRateioLine> read = LinhasLe<M::TRateioLine>(l, [](const TDataSet* line) {
            M::TRateioLine r;
            r.Qtde = CampoNumero(line, "QTDE");
            r.VlUnit = CampoNumero(line, "VL_UNIT");
            for (int p = 0; p < M::RateioPairs; ++p) r.Values[p] = CampoMoeda(line, kRatLineColumns[p]);
            return r;
        });
        // Apportion works on this copy, while read keeps the values as they were loaded, so that
        // the two can be compared when writing.
        std::vector<M::TRateioLine> lines = read.Values;
        if (M::Apportion(amounts, CampoMoeda(h, "TOTAL_BRUTO"), lines))
            LinhasGrava(
                l, read, lines,
                [](const M::TRateioLine& a, const M::TRateioLine& b) {
                    // A line counts as changed when one of its five amounts differs. Quantity and
                    // unit price are input to the spreading and are not written back.
                    return !std::equal(std::begin(a.Values), std::end(a.Values), std::begin(b.Values));
                },
                [](TDataSet* line, const M::TRateioLine& v) {
                    for (int p = 0; p < M::RateioPairs; ++p) CampoGravaMoeda(line, kRatLineColumns[p], v.Values[p]);
                });
        // Still inside the block, so this move to the first line runs without the AfterScroll
        // handler.
        l->First();
    }
    RecalculaTotais();
    // A zero discount turns the flag on; any other discount leaves it as it was.
    if (CampoNumero(h, "TOTAL_DESCONTO") == 0) DescontoValorProduto = true;
}

void TcadVendaF::RecalculaTotais()
{
    // Stricter than Rateio, which does not ask whether the header is being edited: outside editing
    // the lines can be spread but the header totals stay as they are.
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    TcadVendaBusy busy(Ocupado);
    const rtl::Currency net =
        M::NetTotal(CampoMoeda(h, "TOTAL_BRUTO"), CampoMoeda(h, "DESCONTO_PRODUTOS"),
                    CampoMoeda(h, "NOTA_VL_ICMS_SUBST"), CampoMoeda(h, "NOTA_VL_IPI"), CampoMoeda(h, "NOTA_VL_FRETE"),
                    CampoMoeda(h, "NOTA_VL_SEGURO"), CampoMoeda(h, "NOTA_VL_OUTRAS_DESP"));
    CampoGravaMoeda(h, "TOTAL_LIQUIDO", net);
    // What is left to pay is the new net less what was already received: a net of 1,000.00 with
    // 300.00 received leaves 700.00.
    CampoGravaMoeda(h, "NOTA_TOT_RESTANTE", net - CampoMoeda(h, "NOTA_TOT_REC_PARCIAL"));
}

void TcadVendaF::RecalculaFrete()
{
    RecalculaDesconto();
    Rateio();
    RecalculaTotais();
}

void TcadVendaF::DespesaExit(TDBEdit* edit)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    // Leaving the edit with the text it is compared against, minus signs ignored, stops here, so
    // tabbing through the amounts does not rewrite the lines.
    if (QString(edit->Text()).remove(QLatin1Char('-')) == TextoAoEntrar) return;
    if (edit == edtVlFrete) {
        RecalculaFrete();
        return;
    }
    // Insurance and other expenses recalculate the discount first, as freight does through
    // RecalculaFrete; the two ICMS-ST amounts go straight to the spreading.
    if (edit == edtVlSeguro || edit == edtVlOutrasDesp) RecalculaDesconto();
    Rateio();
    RecalculaTotais();
}

void TcadVendaF::btnFunruralClick(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TField* memo = tbClientes->FieldByName(QStringLiteral("OBSERVACAO"));
    memo->SetAsString(M::FunruralNote(memo->AsString(), CampoMoeda(tbClientes, "TOTAL_LIQUIDO")));
}

// ---- Re-summing -----------------------------------------------------------------------------------

void TcadVendaF::Label1DblClick(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing() || !tbVendaItem->Active()) return;
    TDataSet* h = tbClientes;
    TDataSet* l = tbVendaItem;
    TcadVendaBusy busy(Ocupado);
    // Posts the line under edit, so that the sum below includes what was just typed.
    if (l->State() != dsBrowse) l->Post();
    std::vector<M::TResumLine> lines;
    for (l->First(); !l->Eof(); l->Next()) { lines.push_back(CadVendaMoneyRows::ResumLine(l)); }
    const M::TResumTotals t = M::Resum(lines, CampoMoeda(h, "NOTA_TOT_REC_PARCIAL"));
    CadVendaMoneyRows::WriteResum(h, t);
    l->First();
}

// ---- Rooms and containers -------------------------------------------------------------------------

void TcadVendaF::Apartamento(bool ocupado)
{
    // Altering a document that is already saved leaves the occupancy untouched.
    if (AlterandoSalvo || !tbClientes->Active()) return;
    const QString business = RamoAtividade();
    if (business != QLatin1String("HOTEL") && business != QStringLiteral("CAÇAMBAS")) return;
    SaleDocumentSave::MarkRooms(*db_, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), ocupado);
}

// ---- Vehicle picker -------------------------------------------------------------------------------

void TcadVendaF::suiDBEdit52Change(TObject*)
{
    // The picker reacts to typing alone. When suiDBGrid9DblClick writes VEICULO the focus is not
    // in this edit, so the list does not open again.
    if (!edtVeiculo->Focused() || !tbClientes->Active()) return;
    suiDBGrid9->SetVisible(true);
    qryVeiculos->Close();
    qryVeiculos->ParamByName(QStringLiteral("pCliente"))
        .SetValue(tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    // The text is wrapped in wildcards: typing gol sends %gol%, and an empty edit sends %%.
    qryVeiculos->ParamByName(QStringLiteral("pVeiculo"))
        .SetAsString(QLatin1Char('%') + edtVeiculo->Text() + QLatin1Char('%'));
    qryVeiculos->Open();
}

void TcadVendaF::suiDBEdit52KeyDown(TObject*, Word& Key, TShiftState)
{
    if ((Key == VK_NEXT || Key == VK_DOWN || Key == VK_RETURN) && suiDBGrid9->Visible()) {
        // Zeroing the key keeps the edit from handling it as well.
        Key = 0;
        if (suiDBGrid9->CanFocus()) suiDBGrid9->SetFocus();
    }
}

void TcadVendaF::suiDBEdit52Exit(TObject*)
{
    // When the focus went into the list, the query must stay open for the user to choose a row;
    // leaving for another control closes it.
    if (suiDBGrid9->Focused()) return;
    qryVeiculos->Close();
    suiDBGrid9->SetVisible(false);
}

void TcadVendaF::suiDBGrid9DblClick(TObject*)
{
    if (!qryVeiculos->Active() || qryVeiculos->IsEmpty() || !HeaderEditing()) return;
    // Each column has the same name in the query and in the header. The values are copied before
    // the query closes, since they are read from its current row.
    for (const char* column : {"VEICULO", "PLACA", "ANO", "COR"})
        tbClientes->FieldByName(QLatin1String(column))
            ->SetValue(qryVeiculos->FieldByName(QLatin1String(column))->Value());
    suiDBGrid9->SetVisible(false);
    qryVeiculos->Close();
}

void TcadVendaF::suiDBGrid9KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiDBGrid9DblClick(Sender);
        if (edtPlaca->CanFocus()) edtPlaca->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // The list stays visible after Escape; leaving the vehicle edit for another control is
        // what closes it.
        if (edtVeiculo->CanFocus()) edtVeiculo->SetFocus();
    }
}

// ---- Phone data, memos, the rental-invoice box ----------------------------------------------------

void TcadVendaF::suiDBEdit59Change(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing() || Ocupado) return;
    const QStringList texts{edtCelularModelo->Text(),         edtCelularCor->Text(),
                            edtCelularFabricante->Text(),     edtCelularImei->Text(),
                            edtCelularAcessorios->Text(),     memoCelularDefeito->Text(),
                            memoCelularComplementares->Text()};
    TField* flag = tbClientes->FieldByName(QStringLiteral("CELULAR_PREENCHIDO"));
    if (M::PhoneDataFilled(texts)) {
        // The flag is written when it really changes, not at each keystroke. Its two states here
        // are S and null, with no N.
        if (flag->AsString() != QLatin1String("S")) flag->SetAsString(QStringLiteral("S"));
    } else if (!flag->IsNull()) {
        flag->Clear();
    }
}

void TcadVendaF::suiDBMemo1KeyPress(TObject*, QChar& Key) { Key = M::MemoUpper(Key); }

void TcadVendaF::DBCheckBox1Click(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    if (chkFaturaLocacao->Caption() != QStringLiteral("Fatura de Locação")) return;
    // The box's state reaches the row before the number is drawn from it.
    TField* rental = tbClientes->FieldByName(chkFaturaLocacao->DataField());
    const QString ticked = chkFaturaLocacao->Checked() ? QStringLiteral("S") : QStringLiteral("N");
    if (rental->AsString() != ticked) rental->SetAsString(ticked);
    // An existing document whose box is ticked gets back the number held in NFLocacaoAoEditar, or
    // null if there was none, and draws no new one.
    if (tbClientes->State() == dsEdit && chkFaturaLocacao->Checked()) {
        TField* nf = tbClientes->FieldByName(QStringLiteral("NF"));
        if (NFLocacaoAoEditar.isEmpty()) nf->Clear();
        else nf->SetAsString(NFLocacaoAoEditar);
        return;
    }
    if (principalF && principalF->PurchaseMode) return;
    // GravaVenda passes on whether this text is empty, so a number typed earlier must not still
    // count once another is drawn.
    NumeroDigitado.clear();
    TField* nf = tbClientes->FieldByName(QStringLiteral("NF"));
    // A ticked box draws from the rental sequence; an unticked one takes a sale number.
    nf->Clear();
    SequenciaVenda();
}
