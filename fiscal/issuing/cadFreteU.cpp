#include "fiscal/issuing/cadFreteU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "fiscal/issuing/cadBuscaChaveU.h"
#include "fiscal/issuing/cadBuscaMunicipioU.h"
#include "fiscal/issuing/cadBuscaSeguradoraMDFEU.h"
#include "fiscal/issuing/cadFreteRules.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace {

// What the dialog's post refuses to leave empty.
const char* const kFreteRequired[] = {"FRETE_CODIGO", "FRETE_OPERACAO", "FRETE_TIPOEMI", "COD_CLIENTE",
                                      "FRETE_MODELO", "FRETE_SITUACAO", "FRETE_SERIE",   "FRETE_DOCUMENTO",
                                      "FRETE_DATA",   "FRETE_VALOR",    "FRETE_CHAVE",   "FRETE_ORIGEM",
                                      "FRETE_CST",    "FRETE_CFOP"};
const char* const kFreteMoney[] = {"FRETE_BCICMS", "FRETE_PCICMS", "FRETE_VLICMS", "FRETE_VALOR"};

QString CompanyState()
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("ESTADO"));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

TcadFreteF::TcadFreteF(QWidget* owner, TDataSource* frete, TDatabase* db)
    : TForm(owner), frete_(frete), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadFreteF"));
    SetCaption(QStringLiteral("Frete"));
    SetClientSize(600, 300);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbTransportadoras = new TQuery(db_);
    tbTransportadoras->SQL.Add(QStringLiteral("select clientes.cod_cliente, clientes.nome_razao from clientes "
                                              "where clientes.cli_transp_sn = 'S' order by clientes.nome_razao"));
    dsTransportadoras = new TDataSource(tbTransportadoras);

    const vcl::TLabels caption(this, 16);
    auto edit = [this, &caption](const char* name, const QString& label, const char* column, int x, int y, int w) {
        caption(label, x, y, w);
        return vcl::MakeBound<TDBEdit>(this, QLatin1String(name), frete_, QLatin1String(column), {x, y + 18, w, 24});
    };
    auto combo = [this, &caption](const char* name, const QString& label, const char* column, const QStringList& items,
                                  int x, int y, int w) {
        caption(label, x, y, w);
        auto* c = new TDBComboBox(this);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& item : items) c->Items().Add(item);
        c->SetDataSource(frete_);
        c->SetDataField(QLatin1String(column));
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };

    // Created in the order of the tab stops.
    suiDBEdit1 = edit("suiDBEdit1", QStringLiteral("Data*"), "FRETE_DATA", 8, 8, 90);
    suiDBEdit1->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    suiDBEdit3 = edit("suiDBEdit3", QStringLiteral("Chave*"), "FRETE_CHAVE", 106, 8, 486);
    suiDBEdit3->SetEditMask(QStringLiteral("99.9999.99.999.999/9999-99-99-999-999.999.999-999.999.999-9;0;_"));
    suiDBEdit2 = edit("suiDBEdit2", QStringLiteral("Nº Documento*"), "FRETE_DOCUMENTO", 8, 58, 110);
    suiDBEdit4 = edit("suiDBEdit4", QStringLiteral("Modelo*"), "FRETE_MODELO", 126, 58, 70);
    suiDBEdit9 = edit("suiDBEdit9", QStringLiteral("Série*"), "FRETE_SERIE", 204, 58, 70);
    suiDBEdit10 = edit("suiDBEdit10", QStringLiteral("CFOP*"), "FRETE_CFOP", 282, 58, 70);
    for (TDBEdit* e : {suiDBEdit4, suiDBEdit9}) e->SetCharCase(ecUpperCase);
    suiDBComboBox1 = combo("suiDBComboBox1", QStringLiteral("Modalidade*"), "FRETE_MODALIDADE",
                           cadFrete::ModalidadeItems(), 8, 108, 288);
    suiDBComboBox2 = combo("suiDBComboBox2", QStringLiteral("Tipo Frete*"), "FRETE_TIPOFRETE",
                           cadFrete::TipoFreteItems(), 304, 108, 288);
    caption(QStringLiteral("Cidade de Origem"), 8, 158, 288);
    FlatEdit3 = new TEdit(this);
    FlatEdit3->SetName(QStringLiteral("FlatEdit3"));
    FlatEdit3->SetCharCase(ecUpperCase);
    FlatEdit3->SetBounds(8, 176, 288, 24);
    caption(QStringLiteral("Transportadora*"), 304, 158, 200);
    suiDBLookupComboBox1 = new TDBLookupComboBox(this);
    suiDBLookupComboBox1->SetName(QStringLiteral("suiDBLookupComboBox1"));
    suiDBLookupComboBox1->SetDataSource(frete_);
    suiDBLookupComboBox1->SetDataField(QStringLiteral("COD_CLIENTE"));
    suiDBLookupComboBox1->SetListSource(dsTransportadoras);
    suiDBLookupComboBox1->SetKeyField(QStringLiteral("COD_CLIENTE"));
    suiDBLookupComboBox1->SetListField(QStringLiteral("NOME_RAZAO"));
    suiDBLookupComboBox1->SetBounds(304, 176, 230, 24);
    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("Novo"));
    FlatButton3->SetBounds(540, 175, 52, 26);
    suiDBEdit5 = edit("suiDBEdit5", QStringLiteral("BC ICMS*"), "FRETE_BCICMS", 8, 208, 110);
    suiDBEdit6 = edit("suiDBEdit6", QStringLiteral("Aliq.ICMS*"), "FRETE_PCICMS", 126, 208, 90);
    suiDBEdit7 = edit("suiDBEdit7", QStringLiteral("Vl.ICMS*"), "FRETE_VLICMS", 224, 208, 110);
    suiDBEdit8 = edit("suiDBEdit8", QStringLiteral("Valor Frete*"), "FRETE_VALOR", 342, 208, 110);
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("F4 - Salvar"));
    suiButton2->SetHint(QStringLiteral("Tecla de Atalho = F4"));
    suiButton2->SetBounds(472, 260, 120, 32);

    // The row's own formats and the columns a post cannot leave empty, for as long as the dialog lives.
    if (TDataSet* row = frete_ ? frete_->DataSet() : nullptr) {
        for (const char* column : kFreteMoney)
            if (TField* f = row->FindField(QLatin1String(column))) {
                f->DisplayFormat = QStringLiteral("###,###,##0.00");
                f->EditFormat = QStringLiteral("########0.00");
            }
        // The date is typed with a two-digit year: shown the same way, so that an edit keeps its century.
        if (TField* f = row->FindField(QStringLiteral("FRETE_DATA"))) {
            dateText_ = f->OnGetText;
            f->OnGetText = [](TField* field, QString& text, bool) {
                text =
                    field->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), field->AsDateTime());
            };
        }
        for (const char* column : kFreteRequired)
            if (TField* f = row->FindField(QLatin1String(column)); f && !f->Required) {
                f->Required = true;
                required_.push_back(QLatin1String(column));
            }
    }

    // The origin the sale screen knows of the row: its code and the text shown for it.
    const SalesScreens::TFreightRequest& request = SalesScreens::FreightRequest();
    bool ok = false;
    const int code = request.IbgeOrigem.trimmed().toInt(&ok);
    OriginIbgeCode = ok && code >= 0 ? code : -1;
    SetOriginText(OriginIbgeCode >= 0 ? request.CidadeOrigem : QString());

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiDBEdit3->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    suiDBEdit5->OnExit = [this](TObject* s) { suiDBEdit5Exit(s); };
    for (TDBEdit* e : {suiDBEdit6, suiDBEdit7, suiDBEdit8}) e->OnExit = [this, e](TObject*) { ZeroWhenEmpty(e); };
    FlatEdit3->OnChange = [this](TObject* s) { FlatEdit3Change(s); };
    FlatEdit3->OnExit = [this](TObject* s) { FlatEdit3Exit(s); };
    FlatEdit3->OnMouseMove = [this](TObject* s, TShiftState, int, int) { FlatEdit3Exit(s); };
    suiDBLookupComboBox1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox1KeyDown(s, k, sh);
    };
    for (TDBComboBox* c : {suiDBComboBox1, suiDBComboBox2})
        c->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBComboBox1KeyDown(s, k, sh); };
    // The lists move the focus on Enter and Escape themselves: the program's own Enter must not
    // move it a second time while they have it.
    for (TControl* c : std::initializer_list<TControl*>{suiDBComboBox1, suiDBComboBox2, suiDBLookupComboBox1}) {
        c->OnEnter = [this](TObject*) { KeepListKeys(true); };
        c->OnExit = [this](TObject*) { KeepListKeys(false); };
    }
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    DoCreate();
}

TcadFreteF::~TcadFreteF()
{
    KeepListKeys(false);
    if (TDataSet* row = frete_ ? frete_->DataSet() : nullptr) {
        for (const QString& column : required_)
            if (TField* f = row->FindField(column)) f->Required = false;
        if (TField* f = row->FindField(QStringLiteral("FRETE_DATA"))) f->OnGetText = dateText_;
    }
    delete dsTransportadoras;
    delete tbTransportadoras;
}

void TcadFreteF::KeepListKeys(bool on)
{
    if (!dadosF || on == listKeys_) return;
    listKeys_ = on;
    if (on) keptEnter_ = dadosF->KeepEnterKey;
    dadosF->KeepEnterKey = on || keptEnter_;
}

TField* TcadFreteF::Field(const char* column) const { return frete_->DataSet()->FieldByName(QLatin1String(column)); }

void TcadFreteF::SetOriginText(const QString& text)
{
    const TNotifyEvent change = FlatEdit3->OnChange;
    FlatEdit3->OnChange = nullptr;
    FlatEdit3->SetText(text);
    FlatEdit3->OnChange = change;
    FlatEdit3->SetHint(FlatEdit3->Text());
}

void TcadFreteF::FormShow(TObject*)
{
    tbTransportadoras->Close();
    tbTransportadoras->Open();
    suiDBEdit1->SetFocus();
}

void TcadFreteF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != VK_F4 || Shift.Contains(ssAlt)) return;
    Key = 0;
    suiButton2Click(suiButton2);
}

// Posted into the sale's cache only; the sale's own save writes it. A required column left empty
// fails the post and the dialog stays open on the row.
void TcadFreteF::suiButton2Click(TObject*)
{
    TDataSet* row = frete_->DataSet();
    if (OriginIbgeCode >= 0) Field("COD_IBGE_ORIGEM")->SetAsString(QString::number(OriginIbgeCode));
    row->Post();
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}

void TcadFreteF::suiDBEdit3Exit(TObject*)
{
    const cadFrete::TKeyDocument key = cadFrete::DocumentFromKey(suiDBEdit3->Text());
    if (key.Check == cadFrete::KeyCheck::Ignored) return;
    if (key.Check == cadFrete::KeyCheck::Invalid) {
        MessageDlg(QStringLiteral("Chave inválida, confira o número digitado!"), mtWarning, {mbOK},
                   QStringLiteral("ATENÇÃO"));
        suiDBEdit3->SetFocus();
        return;
    }
    Field("FRETE_DOCUMENTO")->SetAsInteger(key.Documento);
    Field("FRETE_MODELO")->SetAsString(key.Modelo);
    Field("FRETE_SERIE")->SetAsString(key.Serie);
}

void TcadFreteF::suiDBEdit5Exit(TObject*)
{
    ZeroWhenEmpty(suiDBEdit5);
    cadFrete::TIcms icms;
    icms.Base = Field("FRETE_BCICMS")->AsCurrency();
    icms.Aliquota = Field("FRETE_PCICMS")->AsFloat();
    icms.Icms = Field("FRETE_VLICMS")->AsCurrency();
    icms.Valor = Field("FRETE_VALOR")->AsCurrency();
    const cadFrete::TIcms after = cadFrete::IcmsFromBase(icms);
    if (after.Aliquota != icms.Aliquota) Field("FRETE_PCICMS")->SetAsFloat(after.Aliquota);
    if (after.Icms != icms.Icms) Field("FRETE_VLICMS")->SetAsFloat(after.Icms.ToDouble());
    if (after.Valor != icms.Valor) Field("FRETE_VALOR")->SetAsFloat(after.Valor.ToDouble());
}

void TcadFreteF::ZeroWhenEmpty(TDBEdit* edit)
{
    TField* f = edit->Field();
    if (f && f->IsNull()) f->SetAsFloat(0);
}

void TcadFreteF::FlatEdit3Change(TObject*)
{
    if (FlatEdit3->Text().isEmpty()) {
        OriginIbgeCode = -1;
        SelectNext(FlatEdit3);
        return;
    }
    OriginIbgeCode = -1;
    TcadBuscaMunicipioF lookup(nullptr, db_);
    lookup.FlatEdit8->SetText(FlatEdit3->Text());
    lookup.ShowModal();
    OriginIbgeCode = lookup.IbgeCode;
    SetOriginText(lookup.MunicipalityName + QStringLiteral(" / ") + lookup.StateCode);
    // The row the list stood on decides, chosen or not: another state makes the freight interstate.
    TField* cfop = Field("FRETE_CFOP");
    cfop->SetAsInteger(cadFrete::CfopForOrigin(cfop->AsInteger(), lookup.CurrentStateCode(), CompanyState()));
    SelectNext(FlatEdit3);
}

void TcadFreteF::FlatEdit3Exit(TObject*) { FlatEdit3->SetHint(FlatEdit3->Text()); }

void TcadFreteF::suiDBLookupComboBox1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        Key = 0;
        Field("COD_CLIENTE")->Clear();
    } else if (Key == VK_ESCAPE || Key == VK_RETURN) {
        const bool forward = Key == VK_RETURN;
        Key = 0;
        SelectNext(suiDBLookupComboBox1, forward);
    }
}

void TcadFreteF::suiDBComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE && Key != VK_RETURN) return;
    const bool forward = Key == VK_RETURN;
    Key = 0;
    SelectNext(dynamic_cast<TControl*>(Sender), forward);
}

// A carrier registered on the spot becomes the row's carrier.
void TcadFreteF::FlatButton3Click(TObject*)
{
    if (dadosF) dadosF->SavedCustomerCode = -1;
    TCadClientesF form(nullptr, db_);
    form.CarrierMode = true;
    form.SavedCustomerCode = -1;
    form.ShowModal();
    const int saved = dadosF && dadosF->SavedCustomerCode >= 0 ? dadosF->SavedCustomerCode : form.SavedCustomerCode;
    if (saved < 0) return;
    tbTransportadoras->Close();
    tbTransportadoras->Open();
    Field("COD_CLIENTE")->SetAsInteger(saved);
}

void RegisterFreightAndLookups()
{
    SalesScreens::MunicipioLookup() = [](TDatabase* db, const QString& typed) {
        TcadBuscaMunicipioF lookup(nullptr, db);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        return SalesScreens::TMunicipioChoice{lookup.IbgeCode, lookup.MunicipalityName, lookup.StateCode};
    };
    SalesScreens::ChaveLookup() = [](TDatabase* db) {
        TcadBuscaChaveF lookup(nullptr, db);
        lookup.ShowModal();
        return SalesScreens::TChaveChoice{lookup.Chosen, lookup.AccessKey, lookup.IbgeCode, lookup.MunicipalityName,
                                          lookup.StateCode};
    };
    SalesScreens::SeguradoraLookup() = [](TDatabase* db) {
        TcadBuscaSeguradoraMDFEF lookup(nullptr, db);
        lookup.ShowModal();
        return SalesScreens::TSeguradoraChoice{lookup.Chosen, lookup.InsurerName, lookup.InsurerCnpj,
                                               lookup.PolicyNumber, lookup.EndorsementNumber};
    };
    // Over the sale screen's freight row, which the screen prepared and cancels if left unsaved.
    PrincipalScreens::Register(QStringLiteral("TcadFreteF"), [](TprincipalF&) {
        const SalesScreens::TFreightRequest& request = SalesScreens::FreightRequest();
        if (!request.Row) return;
        TcadFreteF dialog(nullptr, request.Row, request.Db);
        dialog.ShowModal();
    });
}
