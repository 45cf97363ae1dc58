// The pages "Dados CT-e" and "MDF-e" of the transport tab: the sale's CAD_CTE and CAD_MDFE rows,
// started for every new or altered sale, their lookups and pending codes, the freight carried
// into the sale's totals and the station's default freight modality.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadSelecionaEmpresaU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/cadVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <array>


namespace {

namespace L = CadVendaLeituras;
namespace T = CadVendaTransporte;

TModalResult TrpAtencao(const QString& text) { return MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

// Sets the text without running OnChange. On the lookup edits that handler opens a modal search,
// so a name written by code would start a search of its own. The handler is put back afterwards.
void TrpSetText(TEdit* e, const QString& text)
{
    const TNotifyEvent change = e->OnChange;
    e->OnChange = nullptr;
    e->SetText(text);
    e->OnChange = change;
}

// Only the name goes through TrpSetText, because it is the edit that carries a lookup; the state
// is plain display.
void TrpShowMunicipio(TEdit* name, TEdit* uf, const CadVendaLeituras::TMunicipio& m)
{
    TrpSetText(name, m.Nome);
    uf->SetText(m.Uf);
}

void TrpShowMotorista(TEdit* name, TEdit* cpf, const CadVendaLeituras::TMotorista& m)
{
    TrpSetText(name, m.Nome);
    cpf->SetText(m.Cpf);
}

bool TrpEditing(const TDataSet* s) { return s->Active() && (s->State() == dsEdit || s->State() == dsInsert); }

// Puts the row in edit for a programmatic change.
void TrpEdit(TDataSet* s)
{
    // A row already in edit or insert is left alone, and a closed dataset is ignored, so callers
    // can use this before any write without testing first.
    if (s->Active() && s->State() == dsBrowse) s->Edit();
}

// The sale's row of a transport page, put in edit; none yet: a new one with its first values
// (true).
bool TrpAbreLinha(TQuery* t, const QVariant& sale, const std::vector<std::pair<const char*, QVariant>>& first)
{
    if (t->Active()) {
        // Cached changes of the sale shown before are discarded, so they cannot reach the database
        // together with the new sale's row.
        if (t->CachedUpdates()) t->CancelUpdates();
        t->Close();
    }
    // A sale without a number is looked up as -1.
    t->ParamByName(QStringLiteral("pNotafiscal")).SetValue(sale.isNull() ? QVariant(-1) : sale);
    // Opening also fires the dataset's own events: BeforeOpen empties the page's edits and
    // AfterOpen reloads the pending codes.
    t->Open();
    if (!t->IsEmpty()) {
        // An existing row keeps its stored values; the first values are for a new row only. The
        // false tells the caller not to reset the pending codes just loaded.
        t->Edit();
        return false;
    }
    t->Append();
    CampoGrava(t, "NOTA_FISCAL", sale);
    for (const auto& [column, value] : first) CampoGrava(t, column, value);
    return true;
}

// A pending code (a lookup's choice) into its column, in the column's type.
void TrpGravaPendente(TDataSet* t, int pending, const char* column)
{
    TField* f = t->FieldByName(QLatin1String(column));
    // Three outcomes: no result leaves the column as it is, a null result clears it, and a number
    // is written. A code 42 goes into a string column as the text "42" and into other columns as
    // an integer.
    if (const auto v = T::PendenteParaColuna(pending, f->Value())) {
        if (v->isNull()) f->Clear();
        else if (f->DataType() == ftString) f->SetAsString(QString::number(v->toInt()));
        else f->SetAsInteger(v->toInt());
    }
}

// The document's series and number into the sale's row being edited (CTE_SERIE, CTE_NF ...).
void TrpCopiaNumero(const TDataSet* t, TDataSet* h, const char* prefix)
{
    // When the sale is not being edited the numbers are not copied, since writing them would need
    // an edit the user has not started.
    if (!TrpEditing(h)) return;
    const QByteArray p(prefix);
    // With the prefix "CTE", CTE_SERIE goes to CTE_SERIE and CTE_NUMERO to CTE_NF; "MDFE" works
    // the same way. Equal values are skipped, so the header is not marked as changed for nothing.
    for (const auto& [from, to] : {std::pair{p + "_SERIE", p + "_SERIE"}, std::pair{p + "_NUMERO", p + "_NF"}})
        if (CampoTexto(t, from.constData()) != CampoTexto(h, to.constData()))
            CampoGrava(h, to.constData(), t->FieldByName(QLatin1String(from))->Value());
}

// Index 0 stands for the column ending in 1. The same index is used for the edits, the buttons and
// MdfeDestinoPendente, so the order must not change.
const char* const kMdfeDestino[10] = {
    "COD_IBGE_DESTINO_1", "COD_IBGE_DESTINO_2", "COD_IBGE_DESTINO_3", "COD_IBGE_DESTINO_4", "COD_IBGE_DESTINO_5",
    "COD_IBGE_DESTINO_6", "COD_IBGE_DESTINO_7", "COD_IBGE_DESTINO_8", "COD_IBGE_DESTINO_9", "COD_IBGE_DESTINO_10"};
// Runs parallel to kMdfeDestino: entry i is the key belonging to destination i.
const char* const kMdfeChave[10] = {
    "COD_CHAVE_DESTINO_1", "COD_CHAVE_DESTINO_2", "COD_CHAVE_DESTINO_3", "COD_CHAVE_DESTINO_4", "COD_CHAVE_DESTINO_5",
    "COD_CHAVE_DESTINO_6", "COD_CHAVE_DESTINO_7", "COD_CHAVE_DESTINO_8", "COD_CHAVE_DESTINO_9", "COD_CHAVE_DESTINO_10"};
// Slot 0 is the traction vehicle and slots 1 to 3 the trailers. ValidaTransporte relies on this
// when it takes the vehicle data from slot 0.
const char* const kMdfeVeiculo[4] = {"VEIC_CODINTERNO_TRACAO", "VEIC_CODINTERNO_REBOQUE1", "VEIC_CODINTERNO_REBOQUE2",
                                     "VEIC_CODINTERNO_REBOQUE3"};

// ---- Controls -------------------------------------------------------------------------------------

// A control of a page's form file that the form keeps no member for.
template <class T> T* TrpControl(QWidget* page, const char* name)
{
    // The search covers only the given page's children, so a control of the same name on another
    // page is not taken.
    T* control = nullptr;
    vcl::AssignField(control, page->findChild<QObject*>(QLatin1String(name)), name, name);
    return control;
}

// An access key's edit takes digits, backspace and Ctrl+V only.
void TrpKeyDigits(TObject*, QChar& key)
{
    // A null character swallows the keystroke. Ctrl+V passes and the pasted text is not filtered
    // here, which is why the exit handlers take the digits out before checking.
    if (!key.isDigit() && key != QChar(8) && key != QChar(22)) key = QChar();
}

// Enter forward, Esc back, in the choice lists: each list with the controls it moves to.
void TrpListKeys(QWidget* page, std::initializer_list<std::array<const char*, 3>> lists)
{
    // The targets are looked up once, at wiring time, and kept in the handler. On "cbCteToma",
    // Enter goes to "cbCteTpServ" and Esc to "edtCteNatureza".
    for (const auto& [name, forwardName, backName] : lists) {
        TControl* forward = TrpControl<TControl>(page, forwardName);
        TControl* back = TrpControl<TControl>(page, backName);
        TrpControl<TDBComboBox>(page, name)->OnKeyDown = [forward, back](TObject*, Word& key, TShiftState) {
            // Other keys give no target and keep their normal effect in the list. The key is set
            // to 0 only when the focus really moved, so an Enter towards a disabled control is not
            // lost.
            TControl* to = key == VK_RETURN ? forward : key == VK_ESCAPE ? back : nullptr;
            if (to && to->CanFocus()) {
                to->SetFocus();
                key = 0;
            }
        };
    }
}

// The members over the controls of the pages' form files.
const vcl::TFieldEntry<TcadVendaF> kTransportFields[] = {
    VCL_FIELD(TcadVendaF, edtCteNatureza),
    VCL_FIELD(TcadVendaF, FlatEdit16),
    VCL_FIELD(TcadVendaF, FlatEdit14),
    VCL_FIELD(TcadVendaF, edtCteUfOrigem),
    VCL_FIELD(TcadVendaF, FlatEdit15),
    VCL_FIELD(TcadVendaF, edtCteUfDestino),
    VCL_FIELD(TcadVendaF, FlatEdit19),
    VCL_FIELD(TcadVendaF, edtCteCpfMotorista),
    VCL_FIELD(TcadVendaF, edtCteVPrest),
    VCL_FIELD(TcadVendaF, edtCteVRec),
    VCL_FIELD(TcadVendaF, cbCteForPag),
    VCL_FIELD(TcadVendaF, cbCteFreteNota),
    VCL_FIELD_AS(TcadVendaF, edtCteChaveRef[0], "edtCteChaveRef1"),
    VCL_FIELD_AS(TcadVendaF, edtCteChaveRef[1], "edtCteChaveRef2"),
    VCL_FIELD_AS(TcadVendaF, edtCteChaveRef[2], "edtCteChaveRef3"),
    VCL_FIELD_AS(TcadVendaF, edtCteChaveRef[3], "edtCteChaveRef4"),
    VCL_FIELD(TcadVendaF, FlatButton25),
    VCL_FIELD(TcadVendaF, edtMdfeContratante),
    VCL_FIELD(TcadVendaF, btnMdfeContratante),
    VCL_FIELD(TcadVendaF, edtMdfeCarregamento),
    VCL_FIELD(TcadVendaF, edtMdfeUfCarregamento),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[0], "edtMdfeDestino1"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[0], "edtMdfeUfDestino1"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[0], "edtMdfeChave1"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[0], "btnMdfeChave1"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[1], "edtMdfeDestino2"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[1], "edtMdfeUfDestino2"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[1], "edtMdfeChave2"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[1], "btnMdfeChave2"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[2], "edtMdfeDestino3"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[2], "edtMdfeUfDestino3"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[2], "edtMdfeChave3"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[2], "btnMdfeChave3"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[3], "edtMdfeDestino4"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[3], "edtMdfeUfDestino4"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[3], "edtMdfeChave4"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[3], "btnMdfeChave4"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[4], "edtMdfeDestino5"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[4], "edtMdfeUfDestino5"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[4], "edtMdfeChave5"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[4], "btnMdfeChave5"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[5], "edtMdfeDestino6"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[5], "edtMdfeUfDestino6"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[5], "edtMdfeChave6"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[5], "btnMdfeChave6"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[6], "edtMdfeDestino7"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[6], "edtMdfeUfDestino7"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[6], "edtMdfeChave7"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[6], "btnMdfeChave7"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[7], "edtMdfeDestino8"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[7], "edtMdfeUfDestino8"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[7], "edtMdfeChave8"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[7], "btnMdfeChave8"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[8], "edtMdfeDestino9"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[8], "edtMdfeUfDestino9"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[8], "edtMdfeChave9"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[8], "btnMdfeChave9"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeDestino[9], "edtMdfeDestino10"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeUfDestino[9], "edtMdfeUfDestino10"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeChave[9], "edtMdfeChave10"),
    VCL_FIELD_AS(TcadVendaF, btnMdfeChave[9], "btnMdfeChave10"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeVeiculo[0], "edtMdfeVeiculo1"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeVeiculo[1], "edtMdfeVeiculo2"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeVeiculo[2], "edtMdfeVeiculo3"),
    VCL_FIELD_AS(TcadVendaF, edtMdfeVeiculo[3], "edtMdfeVeiculo4"),
    VCL_FIELD(TcadVendaF, edtMdfeMotorista),
    VCL_FIELD(TcadVendaF, edtMdfeCpfMotorista),
    VCL_FIELD(TcadVendaF, edtMdfeCiotNr),
    VCL_FIELD(TcadVendaF, edtMdfeCiotCnpj),
    VCL_FIELD(TcadVendaF, edtMdfeDtViagem),
    VCL_FIELD(TcadVendaF, edtMdfeSegCnpj),
    VCL_FIELD(TcadVendaF, btnMdfeSeguradora),
};

} // namespace

// Builds both transport pages and wires their events. It must run before IniciaCte and IniciaMDFe,
// which write into the bound edits and count on the dataset events set at the end.
void TcadVendaF::CreateTransportControls(TTabSheet* ctePage, TTabSheet* mdfePage)
{
    // The lookups are registered from outside this form. Where none is registered the controls
    // depending on it are disabled, instead of offering a search that cannot run.
    const bool municipios = static_cast<bool>(SalesScreens::MunicipioLookup());
    vcl::NameComponent(this, QStringLiteral("dsMDFe"), dsMDFe);
    QWidget* c = ctePage->Widget();
    QWidget* m = mdfePage->Widget();
    vcl::LoadFormFile(this, c, QStringLiteral(":/forms/sales/CadVendaUCte.dfm"));
    vcl::LoadFormFile(this, m, QStringLiteral(":/forms/sales/CadVendaUMdfe.dfm"));
    // kTransportFields names controls of both pages, so both form files have to be loaded before
    // this call.
    vcl::BindFields<TcadVendaF>(*this, kTransportFields);

    // "Dados CT-e"
    for (TDBEdit* e : edtCteChaveRef) {
        // The four reference keys share their handlers. The loop's pointer is captured by value,
        // so each handler keeps its own edit.
        e->OnKeyPress = TrpKeyDigits;
        e->OnExit = [this, e](TObject*) { CteChaveExit(e); };
    }
    FlatButton25->OnClick = [this](TObject* s) { FlatButton25Click(s); };
    FlatEdit16->OnChange = [this](TObject* s) { FlatEdit16Change(s); };
    FlatEdit14->OnChange = [this](TObject* s) { FlatEdit14Change(s); };
    FlatEdit15->OnChange = [this](TObject* s) { FlatEdit15Change(s); };
    FlatEdit19->OnChange = [this](TObject* s) { FlatEdit19Change(s); };
    // A click selects the whole name, so the next character typed replaces it and starts a new
    // search.
    FlatEdit16->OnClick = [this](TObject*) { FlatEdit16->selectAll(); };
    // The municipality lookup belongs to the fiscal issuing screens.
    FlatEdit14->SetEnabled(municipios);
    FlatEdit15->SetEnabled(municipios);
    TrpListKeys(c, {{"cbCteToma", "cbCteTpServ", "edtCteNatureza"},
                    {"cbCteTpServ", "cbCteForPag", "cbCteToma"},
                    {"cbCteForPag", "cbCteRetira", "cbCteTpServ"},
                    {"cbCteRetira", "edtCteDetRetira", "cbCteForPag"},
                    {"cbCteModal", "cbCteTipo", "edtCteDetRetira"},
                    {"cbCteTipo", "FlatEdit16", "cbCteModal"},
                    {"cbCteFreteNota", "edtCte", "edtCteVRec"},
                    {"cbCteUnid", "cbCteTpMed", "edtCteVCarga"},
                    {"cbCteTpMed", "edtCteQCarga", "cbCteUnid"}});

    // "MDF-e"
    for (int i = 0; i < 10; ++i) {
        btnMdfeChave[i]->SetEnabled(static_cast<bool>(SalesScreens::ChaveLookup()));
        // The row number is captured by value; a reference to the loop variable would be dead by
        // the time of the click.
        btnMdfeChave[i]->OnClick = [this, i](TObject*) { MdfeChaveClick(i); };
        edtMdfeDestino[i]->SetEnabled(municipios);
        edtMdfeDestino[i]->OnChange = [this, i](TObject*) { MdfeDestinoChange(i); };
    }
    edtMdfeChave[0]->OnKeyPress = TrpKeyDigits;
    edtMdfeChave[0]->OnExit = [this](TObject* s) { MdfeChave1Exit(s); };
    for (int i = 0; i < 4; ++i) {
        TEdit* e = edtMdfeVeiculo[i];
        e->OnChange = [this, i](TObject*) { MdfeVeiculoChange(i); };
        e->OnClick = [e](TObject*) { e->selectAll(); };
    }
    edtMdfeMotorista->OnChange = [this](TObject* s) { MdfeMotoristaChange(s); };
    btnMdfeSeguradora->SetEnabled(static_cast<bool>(SalesScreens::SeguradoraLookup()));
    btnMdfeSeguradora->OnClick = [this](TObject* s) { MdfeSeguradoraClick(s); };
    TrpListKeys(m, {{"cbMdfeRespSeg", "edtMdfeSegNVer", "edtMdfeSegNApol"},
                    {"cbMdfeTotUnid", "edtMdfeVeiculo1", "edtMdfeTotQCarga"}});
    edtMdfeCarregamento->SetEnabled(municipios);
    edtMdfeCarregamento->OnChange = [this](TObject* s) { MdfeCarregamentoChange(s); };
    btnMdfeContratante->OnClick = [this](TObject* s) { MdfeContratanteClick(s); };
    // The edit itself is passed along, because MdfeDocumentoExit chooses the column to write from
    // it.
    edtMdfeContratante->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeContratante); };
    edtMdfeSegCnpj->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeSegCnpj); };

    // The events follow a row's life: the edits are emptied before the open, names and pending
    // codes are loaded after the open and at each scroll, and the pending codes are written into
    // the row before the post.
    tbTransporte->BeforeOpen = [this](TDataSet* d) { tbTransporteBeforeOpen(d); };
    tbTransporte->AfterScroll = [this](TDataSet* d) { tbTransporteAfterScroll(d); };
    tbTransporte->AfterOpen = [this](TDataSet* d) { tbTransporteAfterScroll(d); };
    tbTransporte->BeforePost = [this](TDataSet* d) { tbTransporteBeforePost(d); };
    dsTransporte->OnDataChange = [this](TDataSource* s, TField* f) { dsTransporteDataChange(s, f); };
    tbMDFe->BeforeOpen = [this](TDataSet* d) { tbMDFeBeforeOpen(d); };
    tbMDFe->AfterScroll = [this](TDataSet* d) { tbMDFeAfterScroll(d); };
    tbMDFe->AfterOpen = [this](TDataSet* d) { tbMDFeAfterScroll(d); };
    tbMDFe->BeforePost = [this](TDataSet* d) { tbMDFeBeforePost(d); };
}

// ---- The CT-e row ---------------------------------------------------------------------------------

void TcadVendaF::IniciaCte()
{
    const auto change = dsTransporte->OnDataChange;
    // The data change handler is off while the row is opened, so the first values written do not
    // run lookups or change the sale's freight.
    dsTransporte->OnDataChange = nullptr;
    const bool appended = TrpAbreLinha(tbTransporte, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                                       T::CteInitialValues());
    dsTransporte->OnDataChange = change;
    if (!appended) return;
    // A new sale starts with no choice made; -1 means no code.
    CteRemetentePendente = CteOrigemPendente = CteDestinoPendente = CteMotoristaPendente = -1;
    // The CFOP's description is fetched here because the handler that normally shows it was off
    // while the row was filled.
    edtCteNatureza->SetText(L::CfopNatureza(*db_, CampoTexto(tbTransporte, "COD_CFOP")));
}

void TcadVendaF::tbTransporteBeforeOpen(TDataSet*)
{
    // Clearing has to be silent: FlatEdit19Change, for one, opens its search even for an empty
    // text.
    for (TEdit* e : {edtCteNatureza, FlatEdit16, FlatEdit14, edtCteUfOrigem, FlatEdit15, edtCteUfDestino, FlatEdit19,
                     edtCteCpfMotorista})
        TrpSetText(e, QString());
}

void TcadVendaF::tbTransporteAfterScroll(TDataSet* DataSet)
{
    TDataSet* t = DataSet;
    // The codes are read before the test for an empty dataset, so those of a previous row do not
    // survive when there is no row.
    CteRemetentePendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_REMETENTE"))->Value());
    CteOrigemPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_IBGE_ORIGEM"))->Value());
    CteDestinoPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_IBGE_DESTINO"))->Value());
    CteMotoristaPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_MOTORISTA"))->Value());
    if (t->IsEmpty()) return;
    edtCteNatureza->SetText(L::CfopNatureza(*db_, CampoTexto(t, "COD_CFOP"), true));
    // Driver and sender differ at zero: code 0 counts as no driver, but as a valid customer in the
    // test below.
    if (CteMotoristaPendente > 0)
        TrpShowMotorista(FlatEdit19, edtCteCpfMotorista, L::Motorista(*db_, CteMotoristaPendente));
    if (CteRemetentePendente >= 0) {
        TrpSetText(FlatEdit16, L::NomeCliente(*db_, CteRemetentePendente, true));
        FlatEdit16->SetHint(FlatEdit16->Text());
    }
    // An empty column costs no query and leaves both edits as tbTransporteBeforeOpen emptied them.
    for (const auto& [column, edit, uf] : {std::tuple{"COD_IBGE_ORIGEM", FlatEdit14, edtCteUfOrigem},
                                           std::tuple{"COD_IBGE_DESTINO", FlatEdit15, edtCteUfDestino}})
        if (!CampoTexto(t, column).isEmpty()) TrpShowMunicipio(edit, uf, L::Municipio(*db_, CampoTexto(t, column)));
}

void TcadVendaF::tbTransporteBeforePost(TDataSet* DataSet)
{
    // The driver and the municipalities chosen in the lookups are held only as pending codes; this
    // is where they reach the row. A new lookup that skips the pending code would have its column
    // overwritten here.
    for (const auto& [pending, column] :
         {std::pair{CteMotoristaPendente, "COD_MOTORISTA"}, std::pair{CteRemetentePendente, "COD_REMETENTE"},
          std::pair{CteOrigemPendente, "COD_IBGE_ORIGEM"}, std::pair{CteDestinoPendente, "COD_IBGE_DESTINO"}})
        TrpGravaPendente(DataSet, pending, column);
    // The header takes over the series and number at this same moment, provided it is in edit.
    TrpCopiaNumero(DataSet, tbClientes, "CTE");
}

void TcadVendaF::dsTransporteDataChange(TDataSource*, TField* Field)
{
    // A null field means the whole record changed, as on a scroll. Only the change of a single
    // field may cause the effects below.
    if (!Field) return;
    TDataSet* t = tbTransporte;
    TDataSet* h = tbClientes;
    const QString name = Field->FieldName().toUpper();
    auto freightIntoSale = [&] {
        if (!TrpEditing(h)) return;
        // With CTE_FRETENOTA "SIM" and CTE_VPREST 150 the sale's freight becomes 150; with any
        // other answer it becomes 0. The totals are then recalculated from it.
        CampoGravaNumero(h, "NOTA_VL_FRETE",
                         CampoTexto(t, "CTE_FRETENOTA") == QLatin1String("SIM") ? CampoNumero(t, "CTE_VPREST") : 0.0);
        RecalculaFrete();
    };
    if (name == QLatin1String("COD_REMETENTE")) {
        CteRemetentePendente = T::PendenteDaColuna(Field->Value());
        // A cleared sender leaves the origin as it stands.
        if (Field->IsNull()) return;
        const QString ibge = L::IbgeCliente(*db_, Field->AsInteger());
        // This write comes back into the same handler as a change of COD_IBGE_ORIGEM, and that
        // branch shows the municipality's name and state. A customer without a code sets the
        // origin to null.
        CampoGrava(t, "COD_IBGE_ORIGEM", ibge.isEmpty() ? QVariant() : QVariant(ibge));
        // The pending code must follow the column, or the next post would write the earlier origin
        // back.
        CteOrigemPendente = T::PendenteDaColuna(ibge);
    } else if (name == QLatin1String("COD_CFOP")) {
        edtCteNatureza->SetText(L::CfopNatureza(*db_, Field->AsString()));
    } else if (name == QLatin1String("COD_IBGE_DESTINO") || name == QLatin1String("COD_IBGE_ORIGEM")) {
        const bool origin = name == QLatin1String("COD_IBGE_ORIGEM");
        TrpShowMunicipio(origin ? FlatEdit14 : FlatEdit15, origin ? edtCteUfOrigem : edtCteUfDestino,
                         Field->AsString().isEmpty() ? L::TMunicipio{} : L::Municipio(*db_, Field->AsString()));
    } else if (name == QLatin1String("CTE_FRETENOTA")) {
        freightIntoSale();
    } else if (name == QLatin1String("CTE_VPREST") || name == QLatin1String("CTE_VREC")) {
        const auto change = dsTransporte->OnDataChange;
        // Writing CTE_VREC with the handler active would enter this same branch again, and again
        // from there. It also keeps the CTE_FRETENOTA write from carrying the freight over a
        // second time.
        dsTransporte->OnDataChange = nullptr;
        const T::TFreteValores v =
            T::FreteAposEdicao(CampoMoeda(t, "CTE_VPREST"), CampoTexto(t, "CTE_FORPAG"), CampoMoeda(h, "TOTAL_BRUTO"));
        // The received value is derived here, so a CTE_VREC typed by hand is replaced by the
        // calculated one.
        CampoGravaMoeda(t, "CTE_VREC", v.VRec);
        // The rule only ever switches the answer to "SIM"; it does not take back one already
        // given.
        if (v.FreteNaNota) CampoGrava(t, "CTE_FRETENOTA", QStringLiteral("SIM"));
        dsTransporte->OnDataChange = change;
        // Called once, after both columns have their final values.
        freightIntoSale();
    }
}

// Proposes the customer's municipality as the destination, but only while the transport row is in
// edit. A customer without a code leaves the current destination alone.
void TcadVendaF::CteDestinoDoCliente(const QVariant& customer)
{
    if (!TrpEditing(tbTransporte)) return;
    const QString ibge = L::IbgeCliente(*db_, customer);
    if (ibge.trimmed().isEmpty()) return;
    CampoGrava(tbTransporte, "COD_IBGE_DESTINO", ibge.trimmed());
    // Kept equal to the column just written, because tbTransporteBeforePost writes from the
    // pending code.
    CteDestinoPendente = T::PendenteDaColuna(ibge);
}

// ---- Lookups of the CT-e page ---------------------------------------------------------------------

void TcadVendaF::FlatEdit16Change(TObject*)
{
    // An emptied name drops the choice without opening the search.
    if (FlatEdit16->Text().isEmpty()) {
        CteRemetentePendente = -1;
        return;
    }
    // The search opens as soon as the text changes and takes over what was typed so far, so the
    // user goes on typing there.
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(FlatEdit16->Text());
    lookup.ShowModal();
    CteRemetentePendente = lookup.CustomerCode;
    if (lookup.CustomerCode >= 0) {
        TrpEdit(tbTransporte);
        // The sender goes straight into its column, not just into the pending code, because that
        // change makes dsTransporteDataChange fill in the origin.
        CampoGrava(tbTransporte, "COD_REMETENTE", lookup.CustomerCode);
    }
    // With nothing chosen the typed fragment is removed, so the edit does not show a name without
    // a code behind it.
    TrpSetText(FlatEdit16, lookup.CustomerCode >= 0 ? lookup.CustomerName : QString());
    FlatEdit16->SetHint(FlatEdit16->Text());
    if (FlatEdit14->CanFocus()) FlatEdit14->SetFocus();
}

// The municipality typed into `name` looked up: the choice (or none) shown with its state and kept
// pending. False when nothing was looked up: the name emptied (no pending code) or no lookup.
bool TcadVendaF::EscolheMunicipio(TEdit* name, TEdit* uf, int& pending)
{
    if (name->Text().isEmpty()) {
        pending = -1;
        return false;
    }
    const auto& lookup = SalesScreens::MunicipioLookup();
    if (!lookup) return false;
    const SalesScreens::TMunicipioChoice choice = lookup(db_, name->Text());
    // A negative code means the user chose nothing; the name and state are then emptied with it.
    // The result is still true, as a search did take place and the caller may move on.
    pending = choice.Code;
    TrpSetText(name, choice.Code >= 0 ? choice.Name : QString());
    uf->SetText(choice.Code >= 0 ? choice.Uf : QString());
    return true;
}

void TcadVendaF::FlatEdit14Change(TObject*)
{
    // The column COD_IBGE_ORIGEM is not written here; the new origin waits in the pending code
    // until the post.
    if (!EscolheMunicipio(FlatEdit14, edtCteUfOrigem, CteOrigemPendente)) return;
    // Another state than the company's makes the sale an interstate exit.
    if (CteOrigemPendente >= 0 && TrpEditing(tbClientes))
        CampoGrava(tbClientes, "COD_CFOP",
                   T::CfopPelaOrigem(edtCfop->Text(), edtCteUfOrigem->Text(), CompanyText("ESTADO")));
    if (FlatEdit15->CanFocus()) FlatEdit15->SetFocus();
}

void TcadVendaF::FlatEdit15Change(TObject*)
{
    if (EscolheMunicipio(FlatEdit15, edtCteUfDestino, CteDestinoPendente) && FlatEdit19->CanFocus())
        FlatEdit19->SetFocus();
}

void TcadVendaF::FlatEdit19Change(TObject*)
{
    // There is no shortcut for an empty text: emptying the name opens the search as well, and
    // leaving it without a choice sets the pending code to a negative value.
    TcadBuscaMotoristaF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(FlatEdit19->Text());
    lookup.ShowModal();
    CteMotoristaPendente = lookup.EmployeeCode;
    TrpSetText(FlatEdit19, lookup.EmployeeCode >= 0 ? lookup.EmployeeName : QString());
    edtCteCpfMotorista->SetText(lookup.EmployeeCode >= 0 ? lookup.EmployeeCpf : QString());
    FlatEdit19->selectAll();
}

void TcadVendaF::CteChaveExit(TDBEdit* edit)
{
    const QString digits = FuncoesU::OnlyDigits(edit->Text());
    // An empty key is allowed, as the references are optional at this point. Otherwise the digits
    // alone are checked, so spaces or dots in a pasted key do no harm.
    if (edit->Text().trimmed().isEmpty() || FuncoesU::IsValidAccessKey(digits)) return;
    TrpAtencao(QStringLiteral("CHAVE INVÁLIDA"));
    if (edit->CanFocus()) edit->SetFocus();
}

// ---- The station's freight modality ---------------------------------------------------------------

void TcadVendaF::GravarLerRegistro(bool gravar)
{
    // One method works in both directions: false reads the station's modality into the sale, true
    // saves the one shown on screen.
    if (!gravar) {
        const QString station = ModeloFreteEstacao();
        // The default is meant for a sale being inserted; an existing sale keeps the modality it
        // was saved with.
        if (!station.isEmpty() && tbClientes->State() == dsInsert) CampoGrava(tbClientes, "FRETE", station);
    } else if (dadosF) {
        L::GravaModeloFrete(dadosF->WorkingFolder(), cbModalidadeFrete->Text());
    }
}

void TcadVendaF::FlatButton25Click(TObject*)
{
    GravarLerRegistro(true);
    TrpAtencao(QStringLiteral("Fixado com sucesso!"));
}

// ---- The MDF-e row --------------------------------------------------------------------------------

void TcadVendaF::IniciaMDFe()
{
    // A row that already existed returns here and keeps the pending codes loaded by AfterOpen.
    // Only a new row has them all reset to -1.
    if (!TrpAbreLinha(tbMDFe, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), T::MdfeInitialValues()))
        return;
    MdfeCarregamentoPendente = MdfeMotoristaPendente = -1;
    for (int& p : MdfeDestinoPendente) p = -1;
    for (int& p : MdfeVeiculoPendente) p = -1;
}

void TcadVendaF::tbMDFeBeforeOpen(TDataSet*)
{
    // Collects 28 edits: four single ones, four vehicles, and a name and state for each of ten
    // destinations.
    std::vector<TEdit*> edits{edtMdfeMotorista, edtMdfeCpfMotorista, edtMdfeCarregamento, edtMdfeUfCarregamento};
    for (TEdit* e : edtMdfeVeiculo) edits.push_back(e);
    for (int i = 0; i < 10; ++i) {
        edits.push_back(edtMdfeDestino[i]);
        edits.push_back(edtMdfeUfDestino[i]);
    }
    for (TEdit* e : edits) TrpSetText(e, QString());
}

void TcadVendaF::tbMDFeAfterScroll(TDataSet* DataSet)
{
    TDataSet* t = DataSet;
    // Gives the pending code for a column; as on the CT-e page, all codes are reloaded before the
    // test for an empty dataset.
    auto pend = [t](const char* column) { return T::PendenteDaColuna(t->FieldByName(QLatin1String(column))->Value()); };
    MdfeMotoristaPendente = pend("COD_MOTORISTA");
    MdfeCarregamentoPendente = pend("COD_IBGE_ORIGEM");
    for (int i = 0; i < 10; ++i) MdfeDestinoPendente[i] = pend(kMdfeDestino[i]);
    for (int i = 0; i < 4; ++i) MdfeVeiculoPendente[i] = pend(kMdfeVeiculo[i]);
    if (t->IsEmpty()) return;
    if (MdfeMotoristaPendente > 0)
        TrpShowMotorista(edtMdfeMotorista, edtMdfeCpfMotorista, L::Motorista(*db_, MdfeMotoristaPendente));
    // Unused slots keep the empty text left by tbMDFeBeforeOpen.
    for (int i = 0; i < 4; ++i)
        if (MdfeVeiculoPendente[i] > 0) TrpSetText(edtMdfeVeiculo[i], L::PlacaVeiculo(*db_, MdfeVeiculoPendente[i]));
    auto municipio = [this, t](const char* column, TEdit* name, TEdit* uf) {
        if (!CampoTexto(t, column).isEmpty()) TrpShowMunicipio(name, uf, L::Municipio(*db_, CampoTexto(t, column)));
    };
    municipio("COD_IBGE_ORIGEM", edtMdfeCarregamento, edtMdfeUfCarregamento);
    for (int i = 0; i < 10; ++i) municipio(kMdfeDestino[i], edtMdfeDestino[i], edtMdfeUfDestino[i]);
}

void TcadVendaF::tbMDFeBeforePost(TDataSet* DataSet)
{
    // Writes every choice held as a pending code. The loop limits 4 and 10 have to match the
    // column tables, since the index selects both the code and its column.
    TrpGravaPendente(DataSet, MdfeMotoristaPendente, "COD_MOTORISTA");
    for (int i = 0; i < 4; ++i) TrpGravaPendente(DataSet, MdfeVeiculoPendente[i], kMdfeVeiculo[i]);
    TrpGravaPendente(DataSet, MdfeCarregamentoPendente, "COD_IBGE_ORIGEM");
    for (int i = 0; i < 10; ++i) TrpGravaPendente(DataSet, MdfeDestinoPendente[i], kMdfeDestino[i]);
    TrpCopiaNumero(DataSet, tbClientes, "MDFE");
}

// ---- Lookups of the MDF-e page --------------------------------------------------------------------

void TcadVendaF::MdfeCarregamentoChange(TObject*)
{
    if (EscolheMunicipio(edtMdfeCarregamento, edtMdfeUfCarregamento, MdfeCarregamentoPendente) &&
        edtMdfeDestino[0]->CanFocus())
        edtMdfeDestino[0]->SetFocus();
}

void TcadVendaF::MdfeDestinoChange(int row)
{
    // EscolheMunicipio leaves the state untouched when the name is empty, so it is cleared here
    // first.
    if (edtMdfeDestino[row]->Text().isEmpty()) edtMdfeUfDestino[row]->SetText(QString());
    if (EscolheMunicipio(edtMdfeDestino[row], edtMdfeUfDestino[row], MdfeDestinoPendente[row]) &&
        edtMdfeChave[row]->CanFocus())
        edtMdfeChave[row]->SetFocus();
}

void TcadVendaF::MdfeChaveClick(int row)
{
    const auto& lookup = SalesScreens::ChaveLookup();
    if (!lookup) return;
    const SalesScreens::TChaveChoice choice = lookup(db_);
    if (!choice.Chosen) {
        // Without a choice nothing in the row changes, and the focus returns to the key so it can
        // be typed.
        if (edtMdfeChave[row]->CanFocus()) edtMdfeChave[row]->SetFocus();
        return;
    }
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, kMdfeChave[row], choice.Key);
    // The chosen key brings its municipality along, so the name is set silently and no second
    // search opens. The code itself waits in the pending slot until the post.
    TrpSetText(edtMdfeDestino[row], choice.Municipio);
    edtMdfeUfDestino[row]->SetText(choice.Uf);
    MdfeDestinoPendente[row] = T::PendenteDaColuna(choice.Ibge);
    // Row 3 moves on to index 4; the last row, index 9, stays on itself, which keeps the access
    // inside the ten edits.
    TDBEdit* next = edtMdfeChave[row < 9 ? row + 1 : row];
    if (next->CanFocus()) next->SetFocus();
}

void TcadVendaF::MdfeVeiculoChange(int slot)
{
    TEdit* e = edtMdfeVeiculo[slot];
    // An emptied plate frees the slot without opening the search.
    if (e->Text().isEmpty()) {
        MdfeVeiculoPendente[slot] = -1;
        return;
    }
    TcadBuscaVeiculoF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(e->Text());
    lookup.ShowModal();
    MdfeVeiculoPendente[slot] = lookup.VehicleCode;
    TrpSetText(e, lookup.VehicleCode >= 0 ? lookup.VehicleText : QString());
    e->SetHint(e->Text());
    // Slots 0 to 2 lead to the next vehicle; slot 3 is the last and leads to the driver.
    TControl* next = slot < 3 ? static_cast<TControl*>(edtMdfeVeiculo[slot + 1]) : edtMdfeMotorista;
    if (next->CanFocus()) next->SetFocus();
}

void TcadVendaF::MdfeMotoristaChange(TObject*)
{
    TcadBuscaMotoristaF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(edtMdfeMotorista->Text());
    lookup.ShowModal();
    // Held until tbMDFeBeforePost, independently of the CT-e page's driver.
    MdfeMotoristaPendente = lookup.EmployeeCode;
    TrpSetText(edtMdfeMotorista, lookup.EmployeeCode >= 0 ? lookup.EmployeeName : QString());
    edtMdfeMotorista->SetHint(edtMdfeMotorista->Text());
    edtMdfeCpfMotorista->SetText(lookup.EmployeeCode >= 0 ? lookup.EmployeeCpf : QString());
    if (edtMdfeCiotNr->CanFocus()) edtMdfeCiotNr->SetFocus();
}

void TcadVendaF::MdfeContratanteClick(TObject*)
{
    TcadSelecionaEmpresaF chooser(nullptr);
    chooser.SelectionMode = true;
    chooser.ShowModal();
    // The chooser's lists run parallel: one index, taken from suiComboBox8, selects the matching
    // entry in each of the others. Index 2 reads the third entry everywhere.
    const int i = chooser.suiComboBox8->ItemIndex();
    if (!chooser.Confirmed || i < 0) return;
    // A list shorter than the index gives an empty text instead of an access out of range.
    auto item = [i](TComboBox* list) { return i < list->Items().Count() ? list->Items()[i] : QString(); };
    const QString cnpj = item(chooser.suiComboBox3);
    const QString ciot = item(chooser.suiComboBox4);
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, "MDFE_CNPJ_CPF_CONTRATANTE", cnpj);
    // A missing CIOT is stored as null, not as an empty text.
    CampoGrava(tbMDFe, "MDFE_CIOT_NR", ciot.isEmpty() ? QVariant() : QVariant(ciot));
    // The loading municipality comes with the chosen company, so it is set without a search and
    // written at the post.
    MdfeCarregamentoPendente = T::PendenteDaColuna(item(chooser.suiComboBox5));
    TrpSetText(edtMdfeCarregamento, item(chooser.suiComboBox6));
    edtMdfeUfCarregamento->SetText(item(chooser.suiComboBox7));
    if (!ciot.trimmed().isEmpty()) {
        // With a CIOT present the same CNPJ is entered as its holder and the focus skips ahead to
        // the travel date. Without one the focus stops at the CIOT number, to be typed.
        CampoGrava(tbMDFe, "MDFE_CIOT_CNPJ_CPF", cnpj);
        if (edtMdfeDtViagem->CanFocus()) edtMdfeDtViagem->SetFocus();
    } else if (edtMdfeCiotNr->CanFocus()) {
        edtMdfeCiotNr->SetFocus();
    }
}

void TcadVendaF::MdfeSeguradoraClick(TObject*)
{
    const auto& lookup = SalesScreens::SeguradoraLookup();
    if (!lookup) return;
    const SalesScreens::TSeguradoraChoice choice = lookup(db_);
    // A cancelled search leaves the insurer's data already in the row as it is.
    if (!choice.Chosen) return;
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, "MDFE_SEG_XSEG", choice.Nome);
    CampoGrava(tbMDFe, "MDFE_SEG_CNPJ", choice.Cnpj);
    CampoGrava(tbMDFe, "MDFE_SEG_NAPOL", choice.Apolice);
    CampoGrava(tbMDFe, "MDFE_SEG_NVER", choice.Averbacao);
}

void TcadVendaF::MdfeDocumentoExit(TDBEdit* edit)
{
    // There are three cases: no result means an invalid document and keeps the user on the field,
    // a result equal to the text needs no write, and any other is stored.
    const auto formatted = T::DocumentoFormatado(edit->Text());
    if (!formatted) {
        TrpAtencao(QStringLiteral("CNPJ/CPF Inválido"));
        if (edit->CanFocus()) edit->SetFocus();
        return;
    }
    // Leaving the field unchanged must not put the row in edit.
    if (*formatted == edit->Text()) return;
    TrpEdit(tbMDFe);
    // Only two edits use this method, so whatever is not the contracting party's is the insurer's.
    // An empty document is stored as null.
    CampoGrava(tbMDFe, edit == edtMdfeContratante ? "MDFE_CNPJ_CPF_CONTRATANTE" : "MDFE_SEG_CNPJ",
               formatted->isEmpty() ? QVariant() : QVariant(*formatted));
}

void TcadVendaF::MdfeChave1Exit(TObject*)
{
    const QString text = edtMdfeChave[0]->Text().trimmed();
    if (text.isEmpty()) return;
    const QString digits = FuncoesU::OnlyDigits(text);
    // Exactly 44 digits are required in addition to the key check.
    if (digits.size() == 44 && FuncoesU::IsValidAccessKey(digits)) return;
    TrpAtencao(QStringLiteral("Chave inválida, confira o número digitado!"));
    if (edtMdfeChave[0]->CanFocus()) edtMdfeChave[0]->SetFocus();
}

// ---- Checks before building -----------------------------------------------------------------------

bool TcadVendaF::ValidaTransporte(const QString& kind)
{
    // Any kind other than "CTE" is checked as an MDF-e.
    const bool cte = kind == QLatin1String("CTE");
    TDataSet* t = cte ? tbTransporte : tbMDFe;
    // True as soon as one of the given columns has text, so a single key is enough.
    auto keyed = [t](auto&& columns) {
        for (const char* c : columns)
            if (!CampoTexto(t, c).isEmpty()) return true;
        return false;
    };
    T::TFalta missing;
    if (cte) {
        const char* keys[] = {"CTE_CHAVE_REF1", "CTE_CHAVE_REF2", "CTE_CHAVE_REF3", "CTE_CHAVE_REF4"};
        // Names chosen through lookups are read from the edits, because their codes reach the row
        // only when it is posted. The remaining values come from the row or the company.
        missing = T::FaltaCte({CampoTexto(t, "CTE_MODELO"), FlatEdit16->Text(), FlatEdit19->Text(),
                               edtCteCpfMotorista->Text(), CompanyText("RNTRC"), CampoTexto(t, "CTE_PROD_PREDOMINANTE"),
                               CampoNumero(t, "CTE_VPREST"), keyed(keys)});
    } else {
        missing = T::FaltaMdfe({CampoTexto(t, "MDFE_MODELO"), CampoTexto(t, "MDFE_CNPJ_CPF_CONTRATANTE"),
                                edtMdfeCarregamento->Text(), edtMdfeMotorista->Text(), edtMdfeCpfMotorista->Text(),
                                CompanyText("RNTRC"), CampoTexto(t, "MDFE_TOT_QCARGA"), CampoTexto(t, "MDFE_TOT_CUNID"),
                                edtMdfeVeiculo[0]->Text(), CampoNumero(t, "MDFE_TOT_VCARGA"),
                                L::DadosVeiculo(*db_, MdfeVeiculoPendente[0]), keyed(kMdfeChave)});
    }
    if (missing.Text.isEmpty()) return true;
    // The notice, then the document in edit on the page, the focus on the field.
    MessageDlg(missing.Text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
    QWidget* field = missing.Control.isEmpty() ? nullptr : findChild<QWidget*>(missing.Control);
    // With no control to show and no vehicle to complete, the notice alone has to do.
    if (!field && !missing.Veiculo) return false;
    // The edit is started through the button itself, so its whole click handler runs. A disabled
    // button or a sale already in edit skips it.
    if (field && btnAlterar->Enabled() && !TrpEditing(tbClientes)) btnAlterar->Click();
    suiPageControl1->SetActivePage(tsTransporte);
    // Page index 1 holds the CT-e and index 2 the MDF-e.
    suiPageControl2->SetActivePageIndex(cte ? 1 : 2);
    // Has to come after the page changes, because a field on a hidden page is not visible and
    // would be passed over.
    if (field && field->isEnabled() && field->isVisible()) field->setFocus();
    if (missing.Veiculo) {
        // The vehicle registration, to complete the row.
        TcadVeiculosF registration(nullptr, db_);
        registration.ShowModal();
    }
    // The result stays false even after the vehicle was completed; the caller has to run the check
    // again before building.
    return false;
}
