/*
 * Runs the CT-e and MDF-e pages of a sale: it binds the controls of two form files, loads the
 * sale's row for each page, shows stored codes as names and carries edits back to the document's
 * draft. A picker's text goes through a lookup that leaves a pending code, and AntesDeGravar moves
 * those codes into the rows, so it has to run before the rows are posted. Direct edits pass
 * through Grava, which refuses a page not open for typing, and then Escreve, which updates the
 * draft and runs the CT-e's reactions. The pending codes and the two open flags are the state
 * shared by these steps. Valida reads the same rows and controls before a document is built.
 */
#include "sales/CadVendaTransporteVista.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadSelecionaEmpresaU.h"
#include "people/cadVeiculosU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaTela.h"
#include "sales/SalesScreens.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace {

namespace TrvL = CadVendaLeituras;
namespace TrvT = CadVendaTransporte;
namespace TrvFis = CadVendaFiscalDados;

using TrvVista = TCadVendaTransporteVista;
using TrvUi = TCadVendaTransporteUi;

// A picker's text set without running its change handler.
void TrvMostra(TEdit* picker, const QString& text)
{
    // Escolhe runs inside a picker's OnChange and shows the choice in that same edit, so without
    // the mute the choice's text would start another lookup.
    const vcl::TMutedEvent muted(picker->OnChange);
    picker->SetText(text);
}

// A default TMunicipio empties both edits, which CteDataChange uses for a cleared code.
void TrvMunicipio(TEdit* name, TEdit* uf, const TrvL::TMunicipio& m)
{
    TrvMostra(name, m.Nome);
    uf->SetText(m.Uf);
}

// The municipality of the row's column, when it holds one.
void TrvMunicipioDe(TDatabase& db, const TDataSet& t, const char* column, TEdit* name, TEdit* uf)
{
    // An empty column leaves the edits untouched. They do not keep the previous row's names,
    // because BeforeOpen has emptied them.
    if (!CampoTexto(&t, column).isEmpty()) TrvMunicipio(name, uf, TrvL::Municipio(db, CampoTexto(&t, column)));
}

void TrvMotorista(TEdit* name, TEdit* cpf, const TrvL::TMotorista& m)
{
    TrvMostra(name, m.Nome);
    cpf->SetText(m.Cpf);
}

// A pending code (a lookup's choice) as its column takes it, in the column's type; none when the
// column stays as it is.
void TrvPendente(const TDataSet& t, int pending, const char* column, TCampos& out)
{
    const TField* f = t.FieldByName(QLatin1String(column));
    // A chosen 12 goes out as "12" for a text column and as the integer 12 for another type. A
    // clearing stays a null QVariant and must not pass through toInt, which would turn it into 0.
    if (const auto v = TrvT::PendenteParaColuna(pending, f->Value()))
        out.emplace_back(column, v->isNull()                 ? QVariant()
                                 : f->DataType() == ftString ? QVariant(QString::number(v->toInt()))
                                                             : QVariant(v->toInt()));
}

int TrvPendenteDe(const TDataSet& t, const char* column)
{
    return TrvT::PendenteDaColuna(t.FieldByName(QLatin1String(column))->Value());
}

// The CT-e row's lookups kept pending until the row is posted, with their columns.
const std::pair<int TrvVista::*, const char*> kTrvCtePendentes[] = {
    {&TrvVista::CteMotoristaPendente, "COD_MOTORISTA"},
    {&TrvVista::CteRemetentePendente, "COD_REMETENTE"},
    {&TrvVista::CteOrigemPendente, "COD_IBGE_ORIGEM"},
    {&TrvVista::CteDestinoPendente, "COD_IBGE_DESTINO"},
};

// Index 0 holds column 1. The same index picks the page row's destination edit, state edit, key
// and pending code, so these tables and the control arrays must keep one order.
const char* const kTrvMdfeDestino[10] = {
    "COD_IBGE_DESTINO_1", "COD_IBGE_DESTINO_2", "COD_IBGE_DESTINO_3", "COD_IBGE_DESTINO_4", "COD_IBGE_DESTINO_5",
    "COD_IBGE_DESTINO_6", "COD_IBGE_DESTINO_7", "COD_IBGE_DESTINO_8", "COD_IBGE_DESTINO_9", "COD_IBGE_DESTINO_10"};
const char* const kTrvMdfeChave[10] = {
    "COD_CHAVE_DESTINO_1", "COD_CHAVE_DESTINO_2", "COD_CHAVE_DESTINO_3", "COD_CHAVE_DESTINO_4", "COD_CHAVE_DESTINO_5",
    "COD_CHAVE_DESTINO_6", "COD_CHAVE_DESTINO_7", "COD_CHAVE_DESTINO_8", "COD_CHAVE_DESTINO_9", "COD_CHAVE_DESTINO_10"};
// Slot 0 is the traction unit and slots 1 to 3 are the trailers, as in edtMdfeVeiculo and
// MdfeVeiculoPendente.
const char* const kTrvMdfeVeiculo[4] = {"VEIC_CODINTERNO_TRACAO", "VEIC_CODINTERNO_REBOQUE1",
                                        "VEIC_CODINTERNO_REBOQUE2", "VEIC_CODINTERNO_REBOQUE3"};

// ---- Controls -------------------------------------------------------------------------------------

// A control of a page's form file that the view keeps no member for.
template <class C> C* TrvControle(QWidget* page, const char* name)
{
    C* control = nullptr;
    vcl::AssignField(control, page->findChild<QObject*>(QLatin1String(name)), name, name);
    return control;
}

// The members that are arrays: the controls named with their position from 1 (edtMdfeChave1 ...).
template <class C, size_t N> void TrvNumerados(QWidget* page, C* (&members)[N], const char* name)
{
    // N is deduced from the member array, so the array's declared length decides how many controls
    // are looked up.
    for (size_t i = 0; i < N; ++i) {
        const QByteArray control = QByteArray(name) + QByteArray::number(qsizetype(i + 1));
        vcl::AssignField(members[i], page->findChild<QObject*>(QLatin1String(control)), control.constData(), name);
    }
}

// An access key's edit takes digits, backspace and Ctrl+V only.
void TrvSoDigitos(TObject*, QChar& key)
{
    // A null character drops the key. Text pasted with Ctrl+V is not filtered here; ChaveExit
    // takes the digits out of it before checking the key.
    if (!key.isDigit() && key != QChar(8) && key != QChar(22)) key = QChar();
}

// The choice lists of the pages, each with the controls Enter and Esc move to.
using TTrvListaTeclas = std::array<const char*, 3>;
// Each entry reads: the list, the control for Enter, the control for Esc. In the first, Enter on
// cbCteToma goes to cbCteTpServ and Esc goes back to edtCteNatureza.
const TTrvListaTeclas kTrvCteListas[] = {
    {"cbCteToma", "cbCteTpServ", "edtCteNatureza"}, {"cbCteTpServ", "cbCteForPag", "cbCteToma"},
    {"cbCteForPag", "cbCteRetira", "cbCteTpServ"},  {"cbCteRetira", "edtCteDetRetira", "cbCteForPag"},
    {"cbCteModal", "cbCteTipo", "edtCteDetRetira"}, {"cbCteTipo", "FlatEdit16", "cbCteModal"},
    {"cbCteFreteNota", "edtCte", "edtCteVRec"},     {"cbCteUnid", "cbCteTpMed", "edtCteVCarga"},
    {"cbCteTpMed", "edtCteQCarga", "cbCteUnid"},
};
const TTrvListaTeclas kTrvMdfeListas[] = {
    {"cbMdfeRespSeg", "edtMdfeSegNVer", "edtMdfeSegNApol"},
    {"cbMdfeTotUnid", "edtMdfeVeiculo1", "edtMdfeTotQCarga"},
};

// Enter forward, Esc back, in the choice lists.
void TrvTeclasDasListas(QWidget* page, std::span<const TTrvListaTeclas> lists)
{
    // The targets are found once, while the page is built, and the handler keeps their pointers;
    // they must live as long as the list does.
    for (const auto& [name, forwardName, backName] : lists) {
        TControl* forward = TrvControle<TControl>(page, forwardName);
        TControl* back = TrvControle<TControl>(page, backName);
        TrvControle<TDBComboBox>(page, name)->OnKeyDown = [forward, back](TObject*, Word& key, TShiftState) {
            TControl* to = key == VK_RETURN ? forward : key == VK_ESCAPE ? back : nullptr;
            // The key is consumed only when the focus really moves. With a target that cannot take
            // the focus, the list still receives its Enter or Esc.
            if (to && to->CanFocus()) {
                to->SetFocus();
                key = 0;
            }
        };
    }
}

// The members over the controls of the pages' form files.
const vcl::TFieldEntry<TrvUi> kTrvCteFields[] = {
    VCL_FIELD(TrvUi, edtCteNatureza), VCL_FIELD(TrvUi, FlatEdit16),         VCL_FIELD(TrvUi, FlatEdit14),
    VCL_FIELD(TrvUi, edtCteUfOrigem), VCL_FIELD(TrvUi, FlatEdit15),         VCL_FIELD(TrvUi, edtCteUfDestino),
    VCL_FIELD(TrvUi, FlatEdit19),     VCL_FIELD(TrvUi, edtCteCpfMotorista), VCL_FIELD(TrvUi, edtCteVPrest),
    VCL_FIELD(TrvUi, edtCteVRec),     VCL_FIELD(TrvUi, cbCteForPag),        VCL_FIELD(TrvUi, cbCteFreteNota),
    VCL_FIELD(TrvUi, FlatButton25),
};
const vcl::TFieldEntry<TrvUi> kTrvMdfeFields[] = {
    VCL_FIELD(TrvUi, edtMdfeContratante),  VCL_FIELD(TrvUi, btnMdfeContratante),
    VCL_FIELD(TrvUi, edtMdfeCarregamento), VCL_FIELD(TrvUi, edtMdfeUfCarregamento),
    VCL_FIELD(TrvUi, edtMdfeMotorista),    VCL_FIELD(TrvUi, edtMdfeCpfMotorista),
    VCL_FIELD(TrvUi, edtMdfeCiotNr),       VCL_FIELD(TrvUi, edtMdfeCiotCnpj),
    VCL_FIELD(TrvUi, edtMdfeDtViagem),     VCL_FIELD(TrvUi, edtMdfeSegCnpj),
    VCL_FIELD(TrvUi, btnMdfeSeguradora),
};

// The search is confined to the given page, so a table must be bound to the page whose form file
// holds its names.
void TrvLiga(TrvUi& ui, QWidget* page, std::span<const vcl::TFieldEntry<TrvUi>> fields)
{
    for (const vcl::TFieldEntry<TrvUi>& e : fields)
        e.bind(ui, page->findChild<QObject*>(QLatin1String(e.name)), e.name, e.member);
}

} // namespace

void TCadVendaTransporteUi::Monta(QObject* owner, TPageControl& pages)
{
    // Page 1 is the CT-e and page 2 the MDF-e; Valida activates them by the same indexes.
    QWidget* c = pages.Pages(1)->Widget();
    QWidget* m = pages.Pages(2)->Widget();
    // Both form files are loaded before anything is bound, since the controls that the names refer
    // to do not exist earlier.
    vcl::LoadFormFile(owner, c, QStringLiteral(":/forms/sales/CadVendaUCte.dfm"));
    vcl::LoadFormFile(owner, m, QStringLiteral(":/forms/sales/CadVendaUMdfe.dfm"));
    TrvLiga(*this, c, kTrvCteFields);
    TrvLiga(*this, m, kTrvMdfeFields);
    TrvNumerados(c, edtCteChaveRef, "edtCteChaveRef");
    TrvNumerados(m, edtMdfeDestino, "edtMdfeDestino");
    TrvNumerados(m, edtMdfeUfDestino, "edtMdfeUfDestino");
    TrvNumerados(m, edtMdfeChave, "edtMdfeChave");
    TrvNumerados(m, btnMdfeChave, "btnMdfeChave");
    TrvNumerados(m, edtMdfeVeiculo, "edtMdfeVeiculo");
    TrvTeclasDasListas(c, kTrvCteListas);
    TrvTeclasDasListas(m, kTrvMdfeListas);
    // The lookups belong to the fiscal issuing screens: without them their controls stay off.
    const bool municipios = static_cast<bool>(SalesScreens::MunicipioLookup());
    vcl::SetEnabled(municipios, FlatEdit14, FlatEdit15, edtMdfeCarregamento);
    for (TEdit* e : edtMdfeDestino) e->SetEnabled(municipios);
    for (TButton* b : btnMdfeChave) b->SetEnabled(static_cast<bool>(SalesScreens::ChaveLookup()));
    btnMdfeSeguradora->SetEnabled(static_cast<bool>(SalesScreens::SeguradoraLookup()));
    for (TDBEdit* e : edtCteChaveRef) e->OnKeyPress = TrvSoDigitos;
    // Of the ten MDF-e keys, the first is the one given the digit filter here and an exit handler
    // in Liga.
    edtMdfeChave[0]->OnKeyPress = TrvSoDigitos;
    // A click selects the whole name, so typing replaces it instead of adding to it. The pointer
    // is captured by value because the loop variable is gone when the click comes.
    for (TEdit* e : {FlatEdit16, edtMdfeVeiculo[0], edtMdfeVeiculo[1], edtMdfeVeiculo[2], edtMdfeVeiculo[3]})
        e->OnClick = [e](TObject*) { e->selectAll(); };
}

TCadVendaTransporteVista::TCadVendaTransporteVista(QObject* owner, TDatabase& db, TPageControl& pages, TQuery& cte,
                                                   TDataSource& cteSource, TQuery& mdfe,
                                                   CadVendaColeta::TRascunhos& drafts, TTransporteVenda venda)
    : QObject(owner), db_(db), pages_(pages), cte_(cte), cteSource_(cteSource), mdfe_(mdfe), drafts_(drafts),
      venda_(std::move(venda))
{
    // Monta fills the control members that Liga then attaches handlers to, so the two calls cannot
    // change places.
    Monta(owner, pages);
    Liga();
    // The controls over a row that only shows the document hand their edits to it.
    for (TQuery* row : {&cte_, &mdfe_})
        row->SetViewWriter([this, row](TField& field, const QVariant& value) {
            if (!Aberta(*row)) throw EDatabaseError(Recusa(*row));
            // The column list holds a bare pointer to the name, so this byte array has to stay
            // alive until Escreve returns.
            const QByteArray column = field.FieldName().toLatin1();
            Escreve(*row, {{column.constData(), value}});
        });
}

// What the user is told when a page's row is written while it is not open for typing.
QString TCadVendaTransporteVista::Recusa(const TDataSet& row) const
{
    // The rows are told apart by address: whatever is not mdfe_ itself is answered as the CT-e.
    return &row == &mdfe_ ? QStringLiteral("Clique em Alterar para editar os dados do MDF-e.")
                          : QStringLiteral("Clique em Alterar para editar os dados do CT-e.");
}

bool TCadVendaTransporteVista::Aberta(const TDataSet& row) const
{
    // The page flag alone is not enough: the query must also be active with a row, and the sale
    // itself must be in edit. While a row is being read the flag is false, so a write arriving
    // during the opening is refused.
    return (&row == &mdfe_ ? mdfeAberta_ : cteAberta_) && row.Active() && !row.IsEmpty() && venda_.EmEdicao();
}

// The guarded way in for a user's action, which throws when the page is not open. Escreve has no
// such test; AntesDeGravar makes its own, and CteDataChange calls Escreve for the values that
// follow from a write.
void TCadVendaTransporteVista::Grava(TDataSet& row, const TCampos& columns)
{
    if (!Aberta(row)) throw EDatabaseError(Recusa(row));
    Escreve(row, columns);
}

// The draft takes the values first; only then does the CT-e react to each field written, changed or
// not, as a field's write told its data source over a row in edit. The reactions are not run as
// notices of the showing: they write the row again, and the draft knows a row by its values as they
// stand, so a write inside the showing would name the row by values the draft has not taken yet.
void TCadVendaTransporteVista::Escreve(TDataSet& row, const TCampos& columns, bool reage)
{
    // As a field's write: a column the row lacks is passed over.
    CadVendaDetalhes::TValores values;
    // The fields are remembered beside the values so that the reactions run for the columns that
    // exist, in the order they were given.
    std::vector<TField*> fields;
    for (const auto& [column, value] : columns)
        if (TField* f = row.FindField(QLatin1String(column))) {
            values.append({f->FieldName(), value});
            fields.push_back(f);
        }
    // An empty list, or one with none of the row's columns, never touches the draft. AntesDeGravar
    // relies on this when no pending code differs.
    if (values.isEmpty()) return;
    CadVendaDetalhes::Altera(drafts_, row, values);
    // The MDF-e has no reactions. For the CT-e, `reage` false stops a reaction that writes its own
    // trigger column from calling itself again.
    if (!reage || &row != &cte_) return;
    for (TField* field : fields) CteDataChange(field);
}

// Each page is handled only when its row is open for typing, so a page that merely shows a
// document adds nothing to the post.
void TCadVendaTransporteVista::AntesDeGravar()
{
    if (cteAberta_ && cte_.Active() && !cte_.IsEmpty()) {
        // Text still being typed in a data-aware control is brought into the row first; the codes
        // and the numbering after it then work on what the user sees.
        cte_.UpdateRecord();
        // One at a time, as the post wrote them: the sender's reaction may move the origin's code.
        for (const auto& [pending, column] : kTrvCtePendentes) {
            // The pending member is read again at each turn. Writing COD_REMETENTE makes
            // CteDataChange set CteOrigemPendente, and the next turn compares that new code with
            // the column. The sender must therefore stay ahead of the origin in the table.
            TCampos one;
            TrvPendente(cte_, this->*pending, column, one);
            Escreve(cte_, one);
        }
        venda_.Numero("CTE", cte_);
    }
    if (mdfeAberta_ && mdfe_.Active() && !mdfe_.IsEmpty()) {
        mdfe_.UpdateRecord();
        // These codes can go in one write, because no MDF-e column triggers a reaction that
        // changes another.
        Escreve(mdfe_, MdfePendentes());
        venda_.Numero("MDFE", mdfe_);
    }
}

// The sale's row of a page, opened for typing; none yet: a new one with its first values, added to
// the document's draft (true).
bool TCadVendaTransporteVista::AbreLinha(TQuery& t, const QVariant& sale, const TCampos& first)
{
    (&t == &mdfe_ ? mdfeAberta_ : cteAberta_) = false;
    if (t.Active()) {
        // Cached changes of the row shown before are dropped, so they cannot follow the query to
        // another sale.
        if (t.CachedUpdates()) t.CancelUpdates();
        t.Close();
    }
    // A sale that has no number yet is looked up as -1, while the row appended below still
    // receives the null itself.
    t.ParamByName(QStringLiteral("pNotafiscal")).SetValue(sale.isNull() ? QVariant(-1) : sale);
    t.Open();
    // The answer is taken before the new row is added, as the query is no longer empty after that.
    // It decides both the first values and the result.
    const bool empty = t.IsEmpty();
    if (empty) {
        CadVendaDetalhes::TValores values{{QStringLiteral("NOTA_FISCAL"), sale}};
        // Initial columns that the query does not select are skipped instead of failing.
        for (const auto& [column, value] : first)
            if (t.FindField(QLatin1String(column))) values.append({QLatin1String(column), value});
        CadVendaDetalhes::Acrescenta(drafts_, t, values);
    }
    (&t == &mdfe_ ? mdfeAberta_ : cteAberta_) = true;
    // The flag above goes up after the row is loaded or added. True tells IniciaCte and IniciaMdfe
    // that the row is new and that the pending codes have to be reset.
    return empty;
}

// Attaches the controls' events and the queries' events. For most pickers the handler just leaves
// a pending code and moves the focus on; the column changes later, in AntesDeGravar.
void TCadVendaTransporteVista::Liga()
{
    for (TDBEdit* e : edtCteChaveRef) e->OnExit = [this, e](TObject*) { ChaveExit(e); };
    FlatButton25->OnClick = [this](TObject*) {
        if (dadosF) TrvL::GravaModeloFrete(dadosF->WorkingFolder(), venda_.ModalidadeFrete());
        CadVendaTela::Aviso(QStringLiteral("Fixado com sucesso!"), mtWarning);
    };
    FlatEdit16->OnChange = [this](TObject*) {
        if (!Escolhe(FlatEdit16, nullptr, CteRemetentePendente, CadVendaBuscas::Cliente)) return;
        // The sender is written at once, unlike the other CT-e pickers, because its reaction
        // brings the origin. A code of 0 counts as found and is stored by this write, since
        // PendenteParaColuna passes over 0. With no customer found the code is negative and the
        // row waits for AntesDeGravar.
        if (CteRemetentePendente >= 0) Grava(cte_, {{"COD_REMETENTE", CteRemetentePendente}});
        FlatEdit16->SetHint(FlatEdit16->Text());
        CadVendaTela::Foco(FlatEdit14);
    };
    FlatEdit14->OnChange = [this](TObject*) { OrigemChange(); };
    FlatEdit15->OnChange = [this](TObject*) {
        if (Escolhe(FlatEdit15, edtCteUfDestino, CteDestinoPendente, CadVendaBuscas::Municipio()))
            CadVendaTela::Foco(FlatEdit19);
    };
    FlatEdit19->OnChange = [this](TObject*) {
        EscolheMotorista(FlatEdit19, edtCteCpfMotorista, CteMotoristaPendente);
        FlatEdit19->selectAll();
    };
    // The index is captured by value, so each handler keeps its own row number after the loop
    // ends.
    for (int i = 0; i < 10; ++i) {
        btnMdfeChave[i]->OnClick = [this, i](TObject*) { MdfeChaveClick(i); };
        edtMdfeDestino[i]->OnChange = [this, i](TObject*) { MdfeDestinoChange(i); };
    }
    edtMdfeChave[0]->OnExit = [this](TObject*) { MdfeChave1Exit(); };
    for (int i = 0; i < 4; ++i) edtMdfeVeiculo[i]->OnChange = [this, i](TObject*) { MdfeVeiculoChange(i); };
    edtMdfeMotorista->OnChange = [this](TObject*) {
        EscolheMotorista(edtMdfeMotorista, edtMdfeCpfMotorista, MdfeMotoristaPendente);
        edtMdfeMotorista->SetHint(edtMdfeMotorista->Text());
        CadVendaTela::Foco(edtMdfeCiotNr);
    };
    btnMdfeSeguradora->OnClick = [this](TObject*) { MdfeSeguradoraClick(); };
    edtMdfeCarregamento->OnChange = [this](TObject*) {
        if (Escolhe(edtMdfeCarregamento, edtMdfeUfCarregamento, MdfeCarregamentoPendente, CadVendaBuscas::Municipio()))
            CadVendaTela::Foco(edtMdfeDestino[0]);
    };
    btnMdfeContratante->OnClick = [this](TObject*) { MdfeContratanteClick(); };
    edtMdfeContratante->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeContratante); };
    edtMdfeSegCnpj->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeSegCnpj); };

    // The edits the rows do not hold are emptied as a row is read, then filled from its codes.
    cte_.BeforeOpen = [this](TDataSet*) {
        // The flag falls at any opening of the query, and AbreLinha raises it again. A query
        // opened in another way therefore only shows its row.
        cteAberta_ = false;
        // The emptying is muted: otherwise an OnChange handler would take the empty text for the
        // user's and reset its pending code.
        for (TEdit* e : {edtCteNatureza, FlatEdit16, FlatEdit14, edtCteUfOrigem, FlatEdit15, edtCteUfDestino,
                         FlatEdit19, edtCteCpfMotorista})
            TrvMostra(e, QString());
    };
    // Opening and scrolling share one loader. It sets the codes and the texts from the row, so
    // running it twice for the same row gives the same page.
    cte_.AfterScroll = cte_.AfterOpen = [this](TDataSet*) { CteAfterScroll(); };
    cteSource_.OnDataChange = [this](TDataSource*, TField* f) { CteDataChange(f); };
    mdfe_.BeforeOpen = [this](TDataSet*) {
        mdfeAberta_ = false;
        for (TEdit* e : {edtMdfeMotorista, edtMdfeCpfMotorista, edtMdfeCarregamento, edtMdfeUfCarregamento})
            TrvMostra(e, QString());
        // Spans let one loop walk arrays of different lengths: 4 vehicles, 10 destinations and 10
        // states.
        for (std::span<TEdit*> edits : {std::span<TEdit*>(edtMdfeVeiculo), std::span<TEdit*>(edtMdfeDestino),
                                        std::span<TEdit*>(edtMdfeUfDestino)})
            for (TEdit* e : edits) TrvMostra(e, QString());
    };
    mdfe_.AfterScroll = mdfe_.AfterOpen = [this](TDataSet*) { MdfeAfterScroll(); };
}

// ---- The CT-e row ---------------------------------------------------------------------------------

void TCadVendaTransporteVista::IniciaCte(const QVariant& sale)
{
    // The data source is silenced while the row is opened and filled, so that loading it does not
    // count as edits, which would rewrite the origin or recalculate the freight.
    const vcl::TMutedEvent quiet(cteSource_.OnDataChange);
    // For a row that already existed, CteAfterScroll has filled the codes and the texts during the
    // opening, and nothing is left to do.
    if (!AbreLinha(cte_, sale, TrvT::CteInitialValues())) return;
    for (const auto& slot : kTrvCtePendentes) this->*slot.first = -1;
    // The reaction to COD_CFOP was muted above, so the nature of the initial CFOP is shown here by
    // hand.
    edtCteNatureza->SetText(TrvL::CfopNatureza(db_, CampoTexto(&cte_, "COD_CFOP")));
}

void TCadVendaTransporteVista::CteAfterScroll()
{
    // The codes are read before the test for an empty query, so that those of the row shown
    // earlier do not stay behind.
    for (const auto& [pending, column] : kTrvCtePendentes) this->*pending = TrvPendenteDe(cte_, column);
    if (cte_.IsEmpty()) return;
    edtCteNatureza->SetText(TrvL::CfopNatureza(db_, CampoTexto(&cte_, "COD_CFOP"), true));
    if (CteMotoristaPendente > 0)
        TrvMotorista(FlatEdit19, edtCteCpfMotorista, TrvL::Motorista(db_, CteMotoristaPendente));
    // A sender code of 0 is looked up like any other, whereas a driver's code has to be above 0.
    if (CteRemetentePendente >= 0) {
        TrvMostra(FlatEdit16, TrvL::NomeCliente(db_, CteRemetentePendente, true));
        FlatEdit16->SetHint(FlatEdit16->Text());
    }
    TrvMunicipioDe(db_, cte_, "COD_IBGE_ORIGEM", FlatEdit14, edtCteUfOrigem);
    TrvMunicipioDe(db_, cte_, "COD_IBGE_DESTINO", FlatEdit15, edtCteUfDestino);
}

// Reached from the data source's notice and from Escreve after the draft has taken the values. A
// notice without a field concerns the row as a whole and is ignored.
void TCadVendaTransporteVista::CteDataChange(TField* field)
{
    if (!field) return;
    const QString name = field->FieldName().toUpper();
    if (name == QLatin1String("COD_REMETENTE")) {
        // The pending code follows the column. If it kept an older choice, AntesDeGravar would
        // write that one back over the new sender.
        CteRemetentePendente = TrvT::PendenteDaColuna(field->Value());
        if (!field->IsNull()) {
            const TCampos origin = TrvFis::OrigemDoRemetente(db_, field->AsInteger());
            // This write has its own reaction: a changed COD_IBGE_ORIGEM comes back here and shows
            // the municipality and the state.
            Escreve(cte_, origin);
            // The list must have at least one entry, and its first value is taken as the origin's
            // code.
            CteOrigemPendente = TrvT::PendenteDaColuna(origin.front().second);
        }
    } else if (name == QLatin1String("COD_CFOP")) {
        edtCteNatureza->SetText(TrvL::CfopNatureza(db_, field->AsString()));
    } else if (name == QLatin1String("COD_IBGE_DESTINO") || name == QLatin1String("COD_IBGE_ORIGEM")) {
        const bool origin = name == QLatin1String("COD_IBGE_ORIGEM");
        // A cleared code shows an empty municipality, so the old name and state do not remain on
        // the page.
        TrvMunicipio(origin ? FlatEdit14 : FlatEdit15, origin ? edtCteUfOrigem : edtCteUfDestino,
                     field->AsString().isEmpty() ? TrvL::TMunicipio{} : TrvL::Municipio(db_, field->AsString()));
    } else if (name == QLatin1String("CTE_FRETENOTA")) {
        venda_.Frete();
    } else if (name == QLatin1String("CTE_VPREST") || name == QLatin1String("CTE_VREC")) {
        // No reactions here: a write of CTE_VREC would return to this branch and write again
        // without end. The same silence covers CTE_FRETENOTA, which is why venda_.Frete() is
        // called explicitly afterwards.
        Escreve(cte_, TrvFis::FreteAposEdicao(cte_, venda_.TotalBruto()), false);
        venda_.Frete();
    }
}

void TCadVendaTransporteVista::DestinoDoCliente(const QVariant& customer)
{
    // A CT-e that is not open is passed over quietly; going straight to Grava would throw just
    // because the sale's customer changed.
    if (!Aberta(cte_)) return;
    const QString ibge = TrvL::IbgeCliente(db_, customer);
    if (ibge.trimmed().isEmpty()) return;
    Grava(cte_, {{"COD_IBGE_DESTINO", ibge.trimmed()}});
    // The reaction to the destination column updates the texts but not the pending code. Without
    // this line AntesDeGravar would put the former destination back.
    CteDestinoPendente = TrvT::PendenteDaColuna(ibge);
}

// ---- Lookups --------------------------------------------------------------------------------------

// The text typed into a picker looked up: the choice (or none) shown with its companion and kept
// pending. False when nothing was looked up: the text emptied (none pending) or no lookup.
bool TCadVendaTransporteVista::Escolhe(TEdit* name, TEdit* extra, int& pending, const CadVendaBuscas::TBusca& lookup)
{
    // The companion edit and the row's column are left as they are; the -1 makes AntesDeGravar
    // clear the column.
    if (name->Text().isEmpty()) {
        pending = -1;
        return false;
    }
    // Without a lookup the former pending code is kept, so the typed text does not alter the row.
    if (!lookup) return false;
    const CadVendaBuscas::TEscolha choice = lookup(&db_, name->Text());
    pending = choice.Code;
    TrvMostra(name, choice.Text);
    if (extra) extra->SetText(choice.Extra);
    return true;
}

// The driver typed into `name` looked up: the choice (or none) shown with its CPF and kept pending.
void TCadVendaTransporteVista::EscolheMotorista(TEdit* name, TEdit* cpf, int& pending)
{
    // Unlike Escolhe, this looks up an empty text too and reports nothing, so the callers carry on
    // in the same way whether or not a driver was found.
    const CadVendaBuscas::TEscolha choice = CadVendaBuscas::Funcionario(&db_, name->Text());
    pending = choice.Code;
    TrvMostra(name, choice.Text);
    cpf->SetText(choice.Extra);
}

// The origin's code stays pending here. What the sale receives at once is the state just shown in
// the companion edit, so Escolhe has to come first.
void TCadVendaTransporteVista::OrigemChange()
{
    if (!Escolhe(FlatEdit14, edtCteUfOrigem, CteOrigemPendente, CadVendaBuscas::Municipio())) return;
    // Another state than the company's makes the sale an interstate exit.
    if (CteOrigemPendente >= 0 && venda_.EmEdicao()) venda_.Origem(edtCteUfOrigem->Text());
    CadVendaTela::Foco(FlatEdit15);
}

void TCadVendaTransporteVista::ChaveExit(TDBEdit* edit, const QString& notice)
{
    // A blank key is accepted. Any other text is reduced to its digits before the check, so spaces
    // or dots in a pasted key do not make it invalid.
    if (edit->Text().trimmed().isEmpty() || FuncoesU::IsValidAccessKey(FuncoesU::OnlyDigits(edit->Text()))) return;
    CadVendaTela::AvisoEFoco(notice, edit);
}

// ---- The MDF-e row --------------------------------------------------------------------------------

void TCadVendaTransporteVista::IniciaMdfe(const QVariant& sale)
{
    // No mute is needed as in IniciaCte, because the MDF-e has no data-change handler. An existing
    // row has already been read by MdfeAfterScroll.
    if (!AbreLinha(mdfe_, sale, TrvT::MdfeInitialValues())) return;
    MdfeCarregamentoPendente = MdfeMotoristaPendente = -1;
    for (int& p : MdfeDestinoPendente) p = -1;
    for (int& p : MdfeVeiculoPendente) p = -1;
}

void TCadVendaTransporteVista::MdfeAfterScroll()
{
    const TDataSet& t = mdfe_;
    // As on the CT-e, the codes are refreshed even when the query is empty; the names are read
    // only for a row that exists. On this row COD_IBGE_ORIGEM is the place of loading.
    MdfeMotoristaPendente = TrvPendenteDe(t, "COD_MOTORISTA");
    MdfeCarregamentoPendente = TrvPendenteDe(t, "COD_IBGE_ORIGEM");
    for (int i = 0; i < 10; ++i) MdfeDestinoPendente[i] = TrvPendenteDe(t, kTrvMdfeDestino[i]);
    for (int i = 0; i < 4; ++i) MdfeVeiculoPendente[i] = TrvPendenteDe(t, kTrvMdfeVeiculo[i]);
    if (t.IsEmpty()) return;
    if (MdfeMotoristaPendente > 0)
        TrvMotorista(edtMdfeMotorista, edtMdfeCpfMotorista, TrvL::Motorista(db_, MdfeMotoristaPendente));
    for (int i = 0; i < 4; ++i)
        if (MdfeVeiculoPendente[i] > 0) TrvMostra(edtMdfeVeiculo[i], TrvL::PlacaVeiculo(db_, MdfeVeiculoPendente[i]));
    TrvMunicipioDe(db_, t, "COD_IBGE_ORIGEM", edtMdfeCarregamento, edtMdfeUfCarregamento);
    for (int i = 0; i < 10; ++i) TrvMunicipioDe(db_, t, kTrvMdfeDestino[i], edtMdfeDestino[i], edtMdfeUfDestino[i]);
}

// The lookups' codes as the MDF-e row's columns take them.
TCampos TCadVendaTransporteVista::MdfePendentes() const
{
    // The list holds differences only. If the second trailer alone was changed, it has one entry,
    // VEIC_CODINTERNO_REBOQUE2; if nothing was changed it is empty and Escreve returns at once.
    TCampos out;
    TrvPendente(mdfe_, MdfeMotoristaPendente, "COD_MOTORISTA", out);
    for (int i = 0; i < 4; ++i) TrvPendente(mdfe_, MdfeVeiculoPendente[i], kTrvMdfeVeiculo[i], out);
    TrvPendente(mdfe_, MdfeCarregamentoPendente, "COD_IBGE_ORIGEM", out);
    for (int i = 0; i < 10; ++i) TrvPendente(mdfe_, MdfeDestinoPendente[i], kTrvMdfeDestino[i], out);
    return out;
}

void TCadVendaTransporteVista::MdfeDestinoChange(int row)
{
    // Escolhe returns early on an empty text without touching the companion, so the state is
    // emptied here.
    if (edtMdfeDestino[row]->Text().isEmpty()) edtMdfeUfDestino[row]->SetText(QString());
    if (Escolhe(edtMdfeDestino[row], edtMdfeUfDestino[row], MdfeDestinoPendente[row], CadVendaBuscas::Municipio()))
        CadVendaTela::Foco(edtMdfeChave[row]);
}

void TCadVendaTransporteVista::MdfeChaveClick(int row)
{
    const auto& lookup = SalesScreens::ChaveLookup();
    if (!lookup) return;
    const SalesScreens::TChaveChoice choice = lookup(&db_);
    if (!choice.Chosen) {
        CadVendaTela::Foco(edtMdfeChave[row]);
        return;
    }
    // The key goes to the row first. On a page that is not open Grava throws, and the
    // destination's texts and pending code stay as they were.
    Grava(mdfe_, {{kTrvMdfeChave[row], choice.Key}});
    TrvMunicipio(edtMdfeDestino[row], edtMdfeUfDestino[row], {choice.Municipio, choice.Uf});
    MdfeDestinoPendente[row] = TrvT::PendenteDaColuna(choice.Ibge);
    // The focus goes to the next key, from row 3 to row 4 for instance; the last row, 9, keeps it,
    // as an index of 10 would be past the array.
    CadVendaTela::Foco(edtMdfeChave[row < 9 ? row + 1 : row]);
}

void TCadVendaTransporteVista::MdfeVeiculoChange(int slot)
{
    TEdit* e = edtMdfeVeiculo[slot];
    if (!Escolhe(e, nullptr, MdfeVeiculoPendente[slot], CadVendaBuscas::Veiculo)) return;
    e->SetHint(e->Text());
    // The vehicles are filled in order, traction unit then trailers, and after slot 3 the driver
    // follows.
    CadVendaTela::Foco(slot < 3 ? static_cast<TControl*>(edtMdfeVeiculo[slot + 1]) : edtMdfeMotorista);
}

void TCadVendaTransporteVista::MdfeContratanteClick()
{
    TcadSelecionaEmpresaF chooser(nullptr);
    chooser.SelectionMode = true;
    chooser.ShowModal();
    // The chooser's lists run in parallel: one index picks the CNPJ, the CIOT and the municipality
    // of the same company. Closing without confirming, or with no item selected, changes nothing.
    const int i = chooser.suiComboBox8->ItemIndex();
    if (!chooser.Confirmed || i < 0) return;
    // A list shorter than the index gives an empty text instead of a read past its end.
    auto item = [i](TComboBox* list) { return i < list->Items().Count() ? list->Items()[i] : QString(); };
    const QString cnpj = item(chooser.suiComboBox3);
    const QString ciot = item(chooser.suiComboBox4);
    Grava(mdfe_, TrvT::ColunasDoContratante(cnpj, ciot));
    // The CNPJ and CIOT columns are written at once, but the place of loading stays pending until
    // AntesDeGravar. An empty code becomes -1, which clears the column there.
    MdfeCarregamentoPendente = TrvT::PendenteDaColuna(item(chooser.suiComboBox5));
    TrvMunicipio(edtMdfeCarregamento, edtMdfeUfCarregamento, {item(chooser.suiComboBox6), item(chooser.suiComboBox7)});
    // With a CIOT the trip's date follows, else the CIOT itself.
    CadVendaTela::Foco(ciot.trimmed().isEmpty() ? edtMdfeCiotNr : edtMdfeDtViagem);
}

void TCadVendaTransporteVista::MdfeSeguradoraClick()
{
    const auto& lookup = SalesScreens::SeguradoraLookup();
    if (!lookup) return;
    const SalesScreens::TSeguradoraChoice choice = lookup(&db_);
    if (choice.Chosen) Grava(mdfe_, TrvFis::ColunasDaSeguradora(choice));
}

void TCadVendaTransporteVista::MdfeDocumentoExit(TDBEdit* edit)
{
    const auto formatted = TrvT::DocumentoFormatado(edit->Text());
    // The refused text stays in the edit, and the focus returns to it for correction.
    if (!formatted) {
        CadVendaTela::AvisoEFoco(QStringLiteral("CNPJ/CPF Inválido"), edit);
        return;
    }
    // Text that is already formatted causes no write. Merely leaving the field on a page that is
    // not open therefore does not raise Grava's refusal.
    if (*formatted == edit->Text()) return;
    // An emptied document is stored as null, not as an empty string.
    Grava(mdfe_, {{edit == edtMdfeContratante ? "MDFE_CNPJ_CPF_CONTRATANTE" : "MDFE_SEG_CNPJ",
                   formatted->isEmpty() ? QVariant() : QVariant(*formatted)}});
}

// ---- Checks before building -----------------------------------------------------------------------

bool TCadVendaTransporteVista::Valida(bool cte, const QString& rntrc)
{
    // The checks take the texts and pending codes of the page along with the row, so a choice not
    // yet written to its column is seen too.
    const TrvT::TFalta missing =
        cte ? TrvT::FaltaCte(cte_, CtePagina(), rntrc) : TrvT::FaltaMdfe(db_, mdfe_, MdfePagina(), rntrc);
    if (missing.Text.isEmpty()) return true;
    // The notice, then the document in edit on the page, the focus on the field.
    CadVendaTela::Aviso(missing.Text);
    QWidget* field = missing.Control.isEmpty() ? nullptr : pages_.Widget()->findChild<QWidget*>(missing.Control);
    // With neither a control nor a vehicle to complete, as for a missing RNTRC, the notice is all
    // the user gets and the page does not change.
    if (!field && !missing.Veiculo) return false;
    venda_.Mostra(field != nullptr);
    // The page is activated before the focus is set, because a control on a hidden page is not
    // visible and would fail the next test.
    pages_.SetActivePageIndex(cte ? 1 : 2);
    if (field && field->isEnabled() && field->isVisible()) field->setFocus();
    if (missing.Veiculo) {
        // The vehicle registration, to complete the row.
        TcadVeiculosF registration(nullptr, &db_);
        registration.ShowModal();
    }
    // The answer is false even if the vehicle was completed in the registration just closed; the
    // caller has to validate again.
    return false;
}

CadVendaTransporte::TCtePagina TCadVendaTransporteVista::CtePagina() const
{
    // The values are matched by position: nature, sender, origin and its state, destination and
    // its state, driver and CPF. A change in the order of TCtePagina's members must be repeated
    // here, as the compiler would accept swapped texts.
    return {edtCteNatureza->Text(), FlatEdit16->Text(),      FlatEdit14->Text(), edtCteUfOrigem->Text(),
            FlatEdit15->Text(),     edtCteUfDestino->Text(), FlatEdit19->Text(), edtCteCpfMotorista->Text()};
}

CadVendaTransporte::TMdfePagina TCadVendaTransporteVista::MdfePagina() const
{
    TrvT::TMdfePagina page;
    // The pending code is passed, not the column's value, so the page describes what the user has
    // chosen even before AntesDeGravar.
    page.Carregamento = MdfeCarregamentoPendente;
    page.CarregamentoNome = edtMdfeCarregamento->Text();
    page.CarregamentoUf = edtMdfeUfCarregamento->Text();
    for (int i = 0; i < 10; ++i)
        page.Descarga[i] = {MdfeDestinoPendente[i], edtMdfeDestino[i]->Text(), edtMdfeUfDestino[i]->Text(),
                            edtMdfeChave[i]->Text()};
    page.MotoristaNome = edtMdfeMotorista->Text();
    page.MotoristaCpf = edtMdfeCpfMotorista->Text();
    // All four codes are copied, including -1 for an empty slot. The target array must have room
    // for as many.
    std::copy(std::begin(MdfeVeiculoPendente), std::end(MdfeVeiculoPendente), page.Veiculos);
    // The plate is that of slot 0, the traction unit, which is the one FaltaMdfe requires.
    page.Placa = edtMdfeVeiculo[0]->Text();
    return page;
}
