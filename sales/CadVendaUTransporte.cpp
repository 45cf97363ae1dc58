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
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"


namespace {

namespace L = CadVendaLeituras;
namespace T = CadVendaTransporte;

TModalResult TrpAtencao(const QString& text) { return MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

void TrpSetText(TEdit* e, const QString& text)
{
    const TNotifyEvent change = e->OnChange;
    e->OnChange = nullptr;
    e->SetText(text);
    e->OnChange = change;
}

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
    if (s->Active() && s->State() == dsBrowse) s->Edit();
}

// The sale's row of a transport page, put in edit; none yet: a new one with its first values
// (true).
bool TrpAbreLinha(TQuery* t, const QVariant& sale, const std::vector<std::pair<const char*, QVariant>>& first)
{
    if (t->Active()) {
        if (t->CachedUpdates()) t->CancelUpdates();
        t->Close();
    }
    t->ParamByName(QStringLiteral("pNotafiscal")).SetValue(sale.isNull() ? QVariant(-1) : sale);
    t->Open();
    if (!t->IsEmpty()) {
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
    if (const auto v = T::PendenteParaColuna(pending, f->Value())) {
        if (v->isNull()) f->Clear();
        else if (f->DataType() == ftString) f->SetAsString(QString::number(v->toInt()));
        else f->SetAsInteger(v->toInt());
    }
}

// The document's series and number into the sale's row being edited (CTE_SERIE, CTE_NF ...).
void TrpCopiaNumero(const TDataSet* t, TDataSet* h, const char* prefix)
{
    if (!TrpEditing(h)) return;
    const QByteArray p(prefix);
    for (const auto& [from, to] : {std::pair{p + "_SERIE", p + "_SERIE"}, std::pair{p + "_NUMERO", p + "_NF"}})
        if (CampoTexto(t, from.constData()) != CampoTexto(h, to.constData()))
            CampoGrava(h, to.constData(), t->FieldByName(QLatin1String(from))->Value());
}

const char* const kMdfeDestino[10] = {
    "COD_IBGE_DESTINO_1", "COD_IBGE_DESTINO_2", "COD_IBGE_DESTINO_3", "COD_IBGE_DESTINO_4", "COD_IBGE_DESTINO_5",
    "COD_IBGE_DESTINO_6", "COD_IBGE_DESTINO_7", "COD_IBGE_DESTINO_8", "COD_IBGE_DESTINO_9", "COD_IBGE_DESTINO_10"};
const char* const kMdfeChave[10] = {
    "COD_CHAVE_DESTINO_1", "COD_CHAVE_DESTINO_2", "COD_CHAVE_DESTINO_3", "COD_CHAVE_DESTINO_4", "COD_CHAVE_DESTINO_5",
    "COD_CHAVE_DESTINO_6", "COD_CHAVE_DESTINO_7", "COD_CHAVE_DESTINO_8", "COD_CHAVE_DESTINO_9", "COD_CHAVE_DESTINO_10"};
const char* const kMdfeVeiculo[4] = {"VEIC_CODINTERNO_TRACAO", "VEIC_CODINTERNO_REBOQUE1", "VEIC_CODINTERNO_REBOQUE2",
                                     "VEIC_CODINTERNO_REBOQUE3"};

} // namespace

// ---- Controls -------------------------------------------------------------------------------------

void TcadVendaF::CreateTransportControls(TTabSheet* ctePage, TTabSheet* mdfePage)
{
    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w = 130) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 16});
    };
    auto dbEdit = [](QWidget* parent, const char* name, TDataSource* source, const char* field, int x, int y, int w) {
        return vcl::MakeBound<TDBEdit>(parent, QLatin1String(name), source, QLatin1String(field), {x, y, w, 22});
    };
    auto plain = [](QWidget* parent, const char* name, int x, int y, int w, bool readOnly) {
        auto* e = vcl::Make<TEdit>(parent, QLatin1String(name), {x, y, w, 22});
        e->SetReadOnly(readOnly);
        return e;
    };
    auto combo = [](QWidget* parent, const char* name, TDataSource* source, const char* field, const QStringList& items,
                    int x, int y, int w) {
        auto* c = new TDBComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& item : items) c->Items().Add(item);
        c->SetDataSource(source);
        c->SetDataField(QLatin1String(field));
        c->SetBounds(x, y, w, 22);
        return c;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {x, y, w, 24});
    };
    const bool municipios = static_cast<bool>(SalesScreens::MunicipioLookup());
    suiPageControl2->SetBounds(4, 4, 1000, 380);

    // "Dados CT-e"
    QWidget* c = ctePage->Widget();
    label(c, QStringLiteral("Modelo"), 320, 6, 60);
    dbEdit(c, "edtCteModelo", dsTransporte, "CTE_MODELO", 320, 22, 50);
    label(c, QStringLiteral("Série"), 376, 6, 50);
    dbEdit(c, "edtCteSerie", dsTransporte, "CTE_SERIE", 376, 22, 50)->SetReadOnly(true);
    label(c, QStringLiteral("Número"), 432, 6, 60);
    dbEdit(c, "edtCteNumero", dsTransporte, "CTE_NUMERO", 432, 22, 70)->SetReadOnly(true);
    label(c, QStringLiteral("Chave"), 508, 6, 60);
    dbEdit(c, "edtCteChave", dsTransporte, "CTE_CHAVE", 508, 22, 330)->SetReadOnly(true);
    label(c, QStringLiteral("CFOP:"), 8, 50, 60);
    dbEdit(c, "edtCteCfop", dsTransporte, "COD_CFOP", 8, 66, 60);
    edtCteNatureza = plain(c, "edtCteNatureza", 72, 66, 300, true);
    label(c, QStringLiteral("Tipo Tomador:"), 380, 50);
    auto* cbToma = combo(c, "cbCteToma", dsTransporte, "CTE_TOMA03",
                         {QStringLiteral("0-REMETENTE"), QStringLiteral("1-EXPEDIDOR"), QStringLiteral("2-RECEBEDOR"),
                          QStringLiteral("3-DESTINATÁRIO")},
                         380, 66, 140);
    label(c, QStringLiteral("Tipo Serviço:"), 526, 50);
    auto* cbServ = combo(c, "cbCteTpServ", dsTransporte, "CTE_TPSERV",
                         {QStringLiteral("0 - NORMAL"), QStringLiteral("1 - SUBCONTRATAÇÃO"),
                          QStringLiteral("2 - REDESPACHO"), QStringLiteral("3 - REDESPACHO INTERMEDIÁRIO")},
                         526, 66, 200);
    label(c, QStringLiteral("Forma Pgto:"), 732, 50);
    cbCteForPag =
        combo(c, "cbCteForPag", dsTransporte, "CTE_FORPAG",
              {QStringLiteral("0 - PAGO"), QStringLiteral("1 - À PAGAR"), QStringLiteral("2 - OUTROS")}, 732, 66, 120);
    label(c, QStringLiteral("Retira no local:"), 858, 50);
    auto* cbRetira = combo(c, "cbCteRetira", dsTransporte, "CTE_RETIRA", {QStringLiteral("SIM"), QStringLiteral("NÃO")},
                           858, 66, 70);
    label(c, QStringLiteral("Detalhes retirada:"), 8, 94);
    auto* edtDetRetira = dbEdit(c, "edtCteDetRetira", dsTransporte, "CTE_DETRETIRA", 8, 110, 300);
    label(c, QStringLiteral("Modalidade:"), 314, 94);
    auto* cbModal =
        combo(c, "cbCteModal", dsTransporte, "CTE_MODTRANSP",
              {QStringLiteral("01 - RODOVIÁRIO"), QStringLiteral("02 - AÉREO"), QStringLiteral("03 - AQUAVIÁRIO"),
               QStringLiteral("04 - FERROVIÁRIO"), QStringLiteral("05 - DUTOVIÁRIO")},
              314, 110, 150);
    label(c, QStringLiteral("Tipo:"), 470, 94);
    auto* cbTipo = combo(c, "cbCteTipo", dsTransporte, "CTE_TPCTE",
                         {QStringLiteral("0 - CT-E NORMAL"), QStringLiteral("1 - CT-E DE COMPLEMENTO DE VALORES"),
                          QStringLiteral("2 - CT-E DE ANULAÇÃO DE VALORES"), QStringLiteral("3 - CT-E SUBSTITUTO")},
                         470, 110, 260);
    label(c, QStringLiteral("Remetente:"), 8, 138);
    FlatEdit16 = plain(c, "FlatEdit16", 8, 154, 300, false);
    label(c, QStringLiteral("Munic. de Oorigem:"), 314, 138);
    FlatEdit14 = plain(c, "FlatEdit14", 314, 154, 200, false);
    label(c, QStringLiteral("UF:"), 518, 138, 30);
    edtCteUfOrigem = plain(c, "edtCteUfOrigem", 518, 154, 36, true);
    label(c, QStringLiteral("Munic. de Destino:"), 560, 138);
    FlatEdit15 = plain(c, "FlatEdit15", 560, 154, 200, false);
    label(c, QStringLiteral("UF:"), 764, 138, 30);
    edtCteUfDestino = plain(c, "edtCteUfDestino", 764, 154, 36, true);
    label(c, QStringLiteral("Motorista:"), 8, 182);
    FlatEdit19 = plain(c, "FlatEdit19", 8, 198, 300, false);
    label(c, QStringLiteral("CPF:"), 314, 182, 40);
    edtCteCpfMotorista = plain(c, "edtCteCpfMotorista", 314, 198, 120, true);
    label(c, QStringLiteral("Valor de Frete:"), 440, 182);
    edtCteVPrest = dbEdit(c, "edtCteVPrest", dsTransporte, "CTE_VPREST", 440, 198, 100);
    label(c, QStringLiteral("Valor à Receber:"), 546, 182);
    edtCteVRec = dbEdit(c, "edtCteVRec", dsTransporte, "CTE_VREC", 546, 198, 100);
    label(c, QStringLiteral("Incluir Frete na Venda:"), 652, 182, 150);
    cbCteFreteNota = combo(c, "cbCteFreteNota", dsTransporte, "CTE_FRETENOTA",
                           {QStringLiteral("SIM"), QStringLiteral("NÃO")}, 652, 198, 70);
    label(c, QStringLiteral("Produto Predominante"), 808, 182, 150);
    edtCte->SetParent(c);
    edtCte->SetBounds(808, 198, 180, 22);
    label(c, QStringLiteral("Outras características da carga"), 8, 226, 200);
    dbEdit(c, "edtCteOutCat", dsTransporte, "CTE_OUTCAT", 8, 242, 200)
        ->SetHint(QStringLiteral("Ex: 'FRIA', 'GRANEL', 'REFRIGERADA', 'Medidas: 12X12X12', etc."));
    label(c, QStringLiteral("Vlr. Carga:"), 214, 226, 80);
    auto* edtVCarga = dbEdit(c, "edtCteVCarga", dsTransporte, "CTE_VCARGA", 214, 242, 90);
    label(c, QStringLiteral("Und:"), 310, 226, 40);
    auto* cbUnid = combo(c, "cbCteUnid", dsTransporte, "CTE_CUNID",
                         {QStringLiteral("00-M3"), QStringLiteral("01-KG"), QStringLiteral("02-TON"),
                          QStringLiteral("03-UNIDADE"), QStringLiteral("04-LITROS"), QStringLiteral("05-MMBTU")},
                         310, 242, 100);
    label(c, QStringLiteral("Tipo Medida:"), 416, 226);
    auto* cbMed =
        combo(c, "cbCteTpMed", dsTransporte, "CTE_TPMED",
              {QStringLiteral("CAIXAS"), QStringLiteral("LITRAGEM"), QStringLiteral("PALETS"),
               QStringLiteral("PESO BRUTO"), QStringLiteral("PESO DECLARADO"), QStringLiteral("PESO CUBADO"),
               QStringLiteral("PESO AFORADO"), QStringLiteral("PESO AFERIDO"), QStringLiteral("PESO BASE CÁLCULO")},
              416, 242, 160);
    label(c, QStringLiteral("Qtde:"), 582, 226, 50);
    auto* edtQCarga = dbEdit(c, "edtCteQCarga", dsTransporte, "CTE_QCARGA", 582, 242, 80);
    label(c, QStringLiteral("Chaves das NFe emitidas pelo remente da carga"), 8, 270, 400);
    for (int i = 0; i < 4; ++i) {
        const QByteArray field = "CTE_CHAVE_REF" + QByteArray::number(i + 1);
        const QByteArray name = "edtCteChaveRef" + QByteArray::number(i + 1);
        edtCteChaveRef[i] =
            dbEdit(c, name.constData(), dsTransporte, field.constData(), 8 + 330 * (i % 2), 286 + 26 * (i / 2), 324);
        TDBEdit* e = edtCteChaveRef[i];
        e->OnKeyPress = [](TObject*, QChar& key) {
            // Digits, backspace and Ctrl+V only.
            if (!key.isDigit() && key != QChar(8) && key != QChar(22)) key = QChar();
        };
        e->OnExit = [this, e](TObject*) { CteChaveExit(e); };
    }
    FlatButton25 =
        button(c, "FlatButton25", QStringLiteral("Fixar esse modelo de frete p/ próximas vendas"), 672, 286, 300);
    FlatButton25->OnClick = [this](TObject* s) { FlatButton25Click(s); };
    FlatEdit16->OnChange = [this](TObject* s) { FlatEdit16Change(s); };
    FlatEdit14->OnChange = [this](TObject* s) { FlatEdit14Change(s); };
    FlatEdit15->OnChange = [this](TObject* s) { FlatEdit15Change(s); };
    FlatEdit19->OnChange = [this](TObject* s) { FlatEdit19Change(s); };
    FlatEdit16->OnClick = [this](TObject*) { FlatEdit16->selectAll(); };
    // The municipality lookup belongs to the fiscal issuing screens.
    FlatEdit14->SetEnabled(municipios);
    FlatEdit15->SetEnabled(municipios);
    // Enter forward, Esc back, in the choice lists.
    auto keys = [](TDBComboBox* list, TControl* forward, TControl* back) {
        list->OnKeyDown = [forward, back](TObject*, Word& key, TShiftState) {
            TControl* to = key == VK_RETURN ? forward : key == VK_ESCAPE ? back : nullptr;
            if (to && to->CanFocus()) {
                to->SetFocus();
                key = 0;
            }
        };
    };
    keys(cbToma, cbServ, edtCteNatureza);
    keys(cbServ, cbCteForPag, cbToma);
    keys(cbCteForPag, cbRetira, cbServ);
    keys(cbRetira, edtDetRetira, cbCteForPag);
    keys(cbModal, cbTipo, edtDetRetira);
    keys(cbTipo, FlatEdit16, cbModal);
    keys(cbCteFreteNota, edtCte, edtCteVRec);
    keys(cbUnid, cbMed, edtVCarga);
    keys(cbMed, edtQCarga, cbUnid);

    // "MDF-e"
    QWidget* m = mdfePage->Widget();
    label(m, QStringLiteral("Modelo"), 8, 6, 60);
    dbEdit(m, "edtMdfeModelo", dsMDFe, "MDFE_MODELO", 8, 22, 50);
    label(m, QStringLiteral("Série"), 64, 6, 50);
    dbEdit(m, "edtMdfeSerie", dsMDFe, "MDFE_SERIE", 64, 22, 50)->SetReadOnly(true);
    label(m, QStringLiteral("Número"), 120, 6, 60);
    dbEdit(m, "edtMdfeNumero", dsMDFe, "MDFE_NUMERO", 120, 22, 70)->SetReadOnly(true);
    label(m, QStringLiteral("Chave"), 196, 6, 60);
    dbEdit(m, "edtMdfeChaveDoc", dsMDFe, "MDFE_CHAVE", 196, 22, 330)->SetReadOnly(true);
    label(m, QStringLiteral("CNPJ/CPF Contratante"), 532, 6, 150);
    edtMdfeContratante = dbEdit(m, "edtMdfeContratante", dsMDFe, "MDFE_CNPJ_CPF_CONTRATANTE", 532, 22, 140);
    btnMdfeContratante = button(m, "btnMdfeContratante", QStringLiteral("..."), 676, 22, 24);
    label(m, QStringLiteral("Munic. de Carga:"), 706, 6);
    edtMdfeCarregamento = plain(m, "edtMdfeCarregamento", 706, 22, 180, false);
    label(m, QStringLiteral("UF:"), 890, 6, 30);
    edtMdfeUfCarregamento = plain(m, "edtMdfeUfCarregamento", 890, 22, 36, true);
    for (int i = 0; i < 10; ++i) {
        const int y = 66 + 24 * (i % 5);
        const int x = i < 5 ? 0 : 490;
        const QByteArray n = QByteArray::number(i + 1);
        if (i % 5 == 0) {
            label(m, QStringLiteral("Munic. de Destino"), 8 + x, 50);
            label(m, QStringLiteral("UF"), 192 + x, 50, 30);
            label(m, QStringLiteral("Chave NF-e/CT-e"), 226 + x, 50);
        }
        edtMdfeDestino[i] = plain(m, ("edtMdfeDestino" + n).constData(), 8 + x, y, 180, false);
        edtMdfeUfDestino[i] = plain(m, ("edtMdfeUfDestino" + n).constData(), 192 + x, y, 30, true);
        edtMdfeChave[i] = dbEdit(m, ("edtMdfeChave" + n).constData(), dsMDFe, kMdfeChave[i], 226 + x, y, 230);
        edtMdfeChave[i]->SetHint(QStringLiteral("Chave NF-e/CT-e - %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        btnMdfeChave[i] = button(m, ("btnMdfeChave" + n).constData(), QStringLiteral("..."), 458 + x, y, 24);
        btnMdfeChave[i]->SetEnabled(static_cast<bool>(SalesScreens::ChaveLookup()));
        btnMdfeChave[i]->OnClick = [this, i](TObject*) { MdfeChaveClick(i); };
        edtMdfeDestino[i]->SetEnabled(municipios);
        edtMdfeDestino[i]->OnChange = [this, i](TObject*) { MdfeDestinoChange(i); };
    }
    edtMdfeChave[0]->OnKeyPress = [](TObject*, QChar& key) {
        if (!key.isDigit() && key != QChar(8) && key != QChar(22)) key = QChar();
    };
    edtMdfeChave[0]->OnExit = [this](TObject* s) { MdfeChave1Exit(s); };
    const char* placas[4] = {"Placa Veículo", "Placa Reboque", "Placa Reboq 2", "Placa Reboq 3"};
    for (int i = 0; i < 4; ++i) {
        label(m, QString::fromUtf8(placas[i]), 8 + 130 * i, 196);
        edtMdfeVeiculo[i] =
            plain(m, ("edtMdfeVeiculo" + QByteArray::number(i + 1)).constData(), 8 + 130 * i, 212, 124, false);
        TEdit* e = edtMdfeVeiculo[i];
        e->OnChange = [this, i](TObject*) { MdfeVeiculoChange(i); };
        e->OnClick = [e](TObject*) { e->selectAll(); };
    }
    label(m, QStringLiteral("Motorista:"), 528, 196);
    edtMdfeMotorista = plain(m, "edtMdfeMotorista", 528, 212, 250, false);
    edtMdfeMotorista->OnChange = [this](TObject* s) { MdfeMotoristaChange(s); };
    label(m, QStringLiteral("CPF:"), 782, 196, 40);
    edtMdfeCpfMotorista = plain(m, "edtMdfeCpfMotorista", 782, 212, 120, true);
    label(m, QStringLiteral("Número CIOT"), 8, 240);
    edtMdfeCiotNr = dbEdit(m, "edtMdfeCiotNr", dsMDFe, "MDFE_CIOT_NR", 8, 256, 140);
    label(m, QStringLiteral("CNPJ/CPF CIOT"), 154, 240);
    edtMdfeCiotCnpj = dbEdit(m, "edtMdfeCiotCnpj", dsMDFe, "MDFE_CIOT_CNPJ_CPF", 154, 256, 140);
    label(m, QStringLiteral("Dt/Hr Viagem"), 300, 240);
    edtMdfeDtViagem = dbEdit(m, "edtMdfeDtViagem", dsMDFe, "MDFE_DTVIAGEM", 300, 256, 130);
    label(m, QStringLiteral("Responsavel Seguro"), 436, 240);
    auto* cbResp = combo(m, "cbMdfeRespSeg", dsMDFe, "MDFE_SEG_RESPSEG",
                         {QStringLiteral("1 - EMITENTE DO MDF-E"), QStringLiteral("2 - CONTRATANTE")}, 436, 256, 170);
    label(m, QStringLiteral("Nome Seguradora"), 8, 284);
    auto* edtXSeg = dbEdit(m, "edtMdfeSegXSeg", dsMDFe, "MDFE_SEG_XSEG", 8, 300, 200);
    label(m, QStringLiteral("CNPJ"), 214, 284, 50);
    edtMdfeSegCnpj = dbEdit(m, "edtMdfeSegCnpj", dsMDFe, "MDFE_SEG_CNPJ", 214, 300, 140);
    label(m, QStringLiteral("Número da Apólice "), 360, 284);
    auto* edtNApol = dbEdit(m, "edtMdfeSegNApol", dsMDFe, "MDFE_SEG_NAPOL", 360, 300, 120);
    label(m, QStringLiteral("Número da Averbação"), 486, 284, 140);
    auto* edtNVer = dbEdit(m, "edtMdfeSegNVer", dsMDFe, "MDFE_SEG_NVER", 486, 300, 140);
    btnMdfeSeguradora =
        button(m, "btnMdfeSeguradora", QStringLiteral("Buscar Seguradora em Outra Venda"), 632, 300, 230);
    btnMdfeSeguradora->SetEnabled(static_cast<bool>(SalesScreens::SeguradoraLookup()));
    btnMdfeSeguradora->OnClick = [this](TObject* s) { MdfeSeguradoraClick(s); };
    label(m, QStringLiteral("Vlr. Avaliado Carga"), 612, 240);
    auto* edtTotV = dbEdit(m, "edtMdfeTotVCarga", dsMDFe, "MDFE_TOT_VCARGA", 612, 256, 100);
    auto* cbTotUnid = combo(m, "cbMdfeTotUnid", dsMDFe, "MDFE_TOT_CUNID",
                            {QStringLiteral("01 - KG"), QStringLiteral("02 - TON")}, 718, 256, 90);
    label(m, QStringLiteral("Peso da Carga"), 814, 240);
    auto* edtTotQ = dbEdit(m, "edtMdfeTotQCarga", dsMDFe, "MDFE_TOT_QCARGA", 814, 256, 90);
    keys(cbResp, edtNVer, edtNApol);
    keys(cbTotUnid, edtMdfeVeiculo[0], edtTotQ);
    (void)edtXSeg;
    (void)edtTotV;
    edtMdfeCarregamento->SetEnabled(municipios);
    edtMdfeCarregamento->OnChange = [this](TObject* s) { MdfeCarregamentoChange(s); };
    btnMdfeContratante->OnClick = [this](TObject* s) { MdfeContratanteClick(s); };
    edtMdfeContratante->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeContratante); };
    edtMdfeSegCnpj->OnExit = [this](TObject*) { MdfeDocumentoExit(edtMdfeSegCnpj); };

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
    dsTransporte->OnDataChange = nullptr;
    const bool appended = TrpAbreLinha(tbTransporte, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                                       T::CteInitialValues());
    dsTransporte->OnDataChange = change;
    if (!appended) return;
    CteRemetentePendente = CteOrigemPendente = CteDestinoPendente = CteMotoristaPendente = -1;
    edtCteNatureza->SetText(L::CfopNatureza(*db_, CampoTexto(tbTransporte, "COD_CFOP")));
}

void TcadVendaF::tbTransporteBeforeOpen(TDataSet*)
{
    for (TEdit* e : {edtCteNatureza, FlatEdit16, FlatEdit14, edtCteUfOrigem, FlatEdit15, edtCteUfDestino, FlatEdit19,
                     edtCteCpfMotorista})
        TrpSetText(e, QString());
}

void TcadVendaF::tbTransporteAfterScroll(TDataSet* DataSet)
{
    TDataSet* t = DataSet;
    CteRemetentePendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_REMETENTE"))->Value());
    CteOrigemPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_IBGE_ORIGEM"))->Value());
    CteDestinoPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_IBGE_DESTINO"))->Value());
    CteMotoristaPendente = T::PendenteDaColuna(t->FieldByName(QStringLiteral("COD_MOTORISTA"))->Value());
    if (t->IsEmpty()) return;
    edtCteNatureza->SetText(L::CfopNatureza(*db_, CampoTexto(t, "COD_CFOP"), true));
    if (CteMotoristaPendente > 0)
        TrpShowMotorista(FlatEdit19, edtCteCpfMotorista, L::Motorista(*db_, CteMotoristaPendente));
    if (CteRemetentePendente >= 0) {
        TrpSetText(FlatEdit16, L::NomeCliente(*db_, CteRemetentePendente, true));
        FlatEdit16->SetHint(FlatEdit16->Text());
    }
    for (const auto& [column, edit, uf] : {std::tuple{"COD_IBGE_ORIGEM", FlatEdit14, edtCteUfOrigem},
                                           std::tuple{"COD_IBGE_DESTINO", FlatEdit15, edtCteUfDestino}})
        if (!CampoTexto(t, column).isEmpty()) TrpShowMunicipio(edit, uf, L::Municipio(*db_, CampoTexto(t, column)));
}

void TcadVendaF::tbTransporteBeforePost(TDataSet* DataSet)
{
    for (const auto& [pending, column] :
         {std::pair{CteMotoristaPendente, "COD_MOTORISTA"}, std::pair{CteRemetentePendente, "COD_REMETENTE"},
          std::pair{CteOrigemPendente, "COD_IBGE_ORIGEM"}, std::pair{CteDestinoPendente, "COD_IBGE_DESTINO"}})
        TrpGravaPendente(DataSet, pending, column);
    TrpCopiaNumero(DataSet, tbClientes, "CTE");
}

void TcadVendaF::dsTransporteDataChange(TDataSource*, TField* Field)
{
    if (!Field) return;
    TDataSet* t = tbTransporte;
    TDataSet* h = tbClientes;
    const QString name = Field->FieldName().toUpper();
    auto freightIntoSale = [&] {
        if (!TrpEditing(h)) return;
        CampoGravaNumero(h, "NOTA_VL_FRETE",
                         CampoTexto(t, "CTE_FRETENOTA") == QLatin1String("SIM") ? CampoNumero(t, "CTE_VPREST") : 0.0);
        RecalculaFrete();
    };
    if (name == QLatin1String("COD_REMETENTE")) {
        CteRemetentePendente = T::PendenteDaColuna(Field->Value());
        if (Field->IsNull()) return;
        const QString ibge = L::IbgeCliente(*db_, Field->AsInteger());
        CampoGrava(t, "COD_IBGE_ORIGEM", ibge.isEmpty() ? QVariant() : QVariant(ibge));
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
        dsTransporte->OnDataChange = nullptr;
        const T::TFreteValores v =
            T::FreteAposEdicao(CampoMoeda(t, "CTE_VPREST"), CampoTexto(t, "CTE_FORPAG"), CampoMoeda(h, "TOTAL_BRUTO"));
        CampoGravaMoeda(t, "CTE_VREC", v.VRec);
        if (v.FreteNaNota) CampoGrava(t, "CTE_FRETENOTA", QStringLiteral("SIM"));
        dsTransporte->OnDataChange = change;
        freightIntoSale();
    }
}

void TcadVendaF::CteDestinoDoCliente(const QVariant& customer)
{
    if (!TrpEditing(tbTransporte)) return;
    const QString ibge = L::IbgeCliente(*db_, customer);
    if (ibge.trimmed().isEmpty()) return;
    CampoGrava(tbTransporte, "COD_IBGE_DESTINO", ibge.trimmed());
    CteDestinoPendente = T::PendenteDaColuna(ibge);
}

// ---- Lookups of the CT-e page ---------------------------------------------------------------------

void TcadVendaF::FlatEdit16Change(TObject*)
{
    if (FlatEdit16->Text().isEmpty()) {
        CteRemetentePendente = -1;
        return;
    }
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(FlatEdit16->Text());
    lookup.ShowModal();
    CteRemetentePendente = lookup.CustomerCode;
    if (lookup.CustomerCode >= 0) {
        TrpEdit(tbTransporte);
        CampoGrava(tbTransporte, "COD_REMETENTE", lookup.CustomerCode);
    }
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
    pending = choice.Code;
    TrpSetText(name, choice.Code >= 0 ? choice.Name : QString());
    uf->SetText(choice.Code >= 0 ? choice.Uf : QString());
    return true;
}

void TcadVendaF::FlatEdit14Change(TObject*)
{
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
    if (edit->Text().trimmed().isEmpty() || FuncoesU::IsValidAccessKey(digits)) return;
    TrpAtencao(QStringLiteral("CHAVE INVÁLIDA"));
    if (edit->CanFocus()) edit->SetFocus();
}

// ---- The station's freight modality ---------------------------------------------------------------

void TcadVendaF::GravarLerRegistro(bool gravar)
{
    if (!gravar) {
        const QString station = ModeloFreteEstacao();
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
    if (!TrpAbreLinha(tbMDFe, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), T::MdfeInitialValues()))
        return;
    MdfeCarregamentoPendente = MdfeMotoristaPendente = -1;
    for (int& p : MdfeDestinoPendente) p = -1;
    for (int& p : MdfeVeiculoPendente) p = -1;
}

void TcadVendaF::tbMDFeBeforeOpen(TDataSet*)
{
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
    auto pend = [t](const char* column) { return T::PendenteDaColuna(t->FieldByName(QLatin1String(column))->Value()); };
    MdfeMotoristaPendente = pend("COD_MOTORISTA");
    MdfeCarregamentoPendente = pend("COD_IBGE_ORIGEM");
    for (int i = 0; i < 10; ++i) MdfeDestinoPendente[i] = pend(kMdfeDestino[i]);
    for (int i = 0; i < 4; ++i) MdfeVeiculoPendente[i] = pend(kMdfeVeiculo[i]);
    if (t->IsEmpty()) return;
    if (MdfeMotoristaPendente > 0)
        TrpShowMotorista(edtMdfeMotorista, edtMdfeCpfMotorista, L::Motorista(*db_, MdfeMotoristaPendente));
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
        if (edtMdfeChave[row]->CanFocus()) edtMdfeChave[row]->SetFocus();
        return;
    }
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, kMdfeChave[row], choice.Key);
    TrpSetText(edtMdfeDestino[row], choice.Municipio);
    edtMdfeUfDestino[row]->SetText(choice.Uf);
    MdfeDestinoPendente[row] = T::PendenteDaColuna(choice.Ibge);
    TDBEdit* next = edtMdfeChave[row < 9 ? row + 1 : row];
    if (next->CanFocus()) next->SetFocus();
}

void TcadVendaF::MdfeVeiculoChange(int slot)
{
    TEdit* e = edtMdfeVeiculo[slot];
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
    TControl* next = slot < 3 ? static_cast<TControl*>(edtMdfeVeiculo[slot + 1]) : edtMdfeMotorista;
    if (next->CanFocus()) next->SetFocus();
}

void TcadVendaF::MdfeMotoristaChange(TObject*)
{
    TcadBuscaMotoristaF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(edtMdfeMotorista->Text());
    lookup.ShowModal();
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
    const int i = chooser.suiComboBox8->ItemIndex();
    if (!chooser.Confirmed || i < 0) return;
    auto item = [i](TComboBox* list) { return i < list->Items().Count() ? list->Items()[i] : QString(); };
    const QString cnpj = item(chooser.suiComboBox3);
    const QString ciot = item(chooser.suiComboBox4);
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, "MDFE_CNPJ_CPF_CONTRATANTE", cnpj);
    CampoGrava(tbMDFe, "MDFE_CIOT_NR", ciot.isEmpty() ? QVariant() : QVariant(ciot));
    MdfeCarregamentoPendente = T::PendenteDaColuna(item(chooser.suiComboBox5));
    TrpSetText(edtMdfeCarregamento, item(chooser.suiComboBox6));
    edtMdfeUfCarregamento->SetText(item(chooser.suiComboBox7));
    if (!ciot.trimmed().isEmpty()) {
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
    if (!choice.Chosen) return;
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, "MDFE_SEG_XSEG", choice.Nome);
    CampoGrava(tbMDFe, "MDFE_SEG_CNPJ", choice.Cnpj);
    CampoGrava(tbMDFe, "MDFE_SEG_NAPOL", choice.Apolice);
    CampoGrava(tbMDFe, "MDFE_SEG_NVER", choice.Averbacao);
}

void TcadVendaF::MdfeDocumentoExit(TDBEdit* edit)
{
    const auto formatted = T::DocumentoFormatado(edit->Text());
    if (!formatted) {
        TrpAtencao(QStringLiteral("CNPJ/CPF Inválido"));
        if (edit->CanFocus()) edit->SetFocus();
        return;
    }
    if (*formatted == edit->Text()) return;
    TrpEdit(tbMDFe);
    CampoGrava(tbMDFe, edit == edtMdfeContratante ? "MDFE_CNPJ_CPF_CONTRATANTE" : "MDFE_SEG_CNPJ",
               formatted->isEmpty() ? QVariant() : QVariant(*formatted));
}

void TcadVendaF::MdfeChave1Exit(TObject*)
{
    const QString text = edtMdfeChave[0]->Text().trimmed();
    if (text.isEmpty()) return;
    const QString digits = FuncoesU::OnlyDigits(text);
    if (digits.size() == 44 && FuncoesU::IsValidAccessKey(digits)) return;
    TrpAtencao(QStringLiteral("Chave inválida, confira o número digitado!"));
    if (edtMdfeChave[0]->CanFocus()) edtMdfeChave[0]->SetFocus();
}

// ---- Checks before building -----------------------------------------------------------------------

bool TcadVendaF::ValidaTransporte(const QString& kind)
{
    const bool cte = kind == QLatin1String("CTE");
    TDataSet* t = cte ? tbTransporte : tbMDFe;
    auto keyed = [t](auto&& columns) {
        for (const char* c : columns)
            if (!CampoTexto(t, c).isEmpty()) return true;
        return false;
    };
    T::TFalta missing;
    if (cte) {
        const char* keys[] = {"CTE_CHAVE_REF1", "CTE_CHAVE_REF2", "CTE_CHAVE_REF3", "CTE_CHAVE_REF4"};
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
    if (!field && !missing.Veiculo) return false;
    if (field && btnAlterar->Enabled() && !TrpEditing(tbClientes)) btnAlterar->Click();
    suiPageControl1->SetActivePage(tsTransporte);
    suiPageControl2->SetActivePageIndex(cte ? 1 : 2);
    if (field && field->isEnabled() && field->isVisible()) field->setFocus();
    if (missing.Veiculo) {
        // The vehicle registration, to complete the row.
        TcadVeiculosF registration(nullptr, db_);
        registration.ShowModal();
    }
    return false;
}
