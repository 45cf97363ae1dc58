/*
 * Edits one bank account row, with its boleto settings, in a dataset that the opener supplies
 * through the data source of DBEditAnchor. The constructor creates the lookup queries and controls
 * in Build and attaches the events in Wire; FormShow then hands the anchor's source to the other
 * controls and opens the lists. While the form is open, two field links reread the states and
 * municipalities when the row's country or state changes. btnSalvarClick checks, normalises and
 * posts the row, and FormClose cancels an edit that was not saved.
 */
#include "core/cadContasEmpresaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadEmpresaRules.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

using namespace cadEmpresaRules;

// Set by the constructor and cleared by the destructor if it still points to the same form.
TcadContasEmpresaF* cadContasEmpresaF = nullptr;

namespace {

const char* const kAccountFillRequired = "Favor Preencher os Campos Obrigatórios!";

// While the focus is on a control with a path of its own, Enter and Escape stay with it.
void KeepKeysWhileFocused(TControl* c)
{
    // The handlers present now are copied and called after the flag is set, so a control's own
    // OnEnter and OnExit must be assigned before this runs. Assigning them afterwards would drop
    // the flag handling.
    auto enter = c->OnEnter;
    auto exit = c->OnExit;
    c->OnEnter = [enter](TObject* s) {
        // dadosF is looked up when the event fires, not when it is wired, so the form also works
        // without a data module.
        if (dadosF) dadosF->KeepEnterKey = true;
        if (enter) enter(s);
    };
    c->OnExit = [exit](TObject* s) {
        if (dadosF) dadosF->KeepEnterKey = false;
        if (exit) exit(s);
    };
}

// A missing dataset, a missing column, a null and a text of spaces all count as blank, so a caller
// needs no checks of its own before asking.
bool AccountFieldBlank(TDataSet* ds, const char* column)
{
    TField* f = ds ? ds->FindField(QString::fromLatin1(column)) : nullptr;
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

} // namespace

// The order of declaration matters: members are destroyed from last to first, so the links go
// first, then the data sources, and the queries they read from go last.
struct TcadContasEmpresaF::Owned {
    std::unique_ptr<TQuery> bancos, paises, estados, municipios;
    std::unique_ptr<TDataSource> dsBancos, dsPaises, dsEstados, dsMunicipios;
    // Follows the edited row, to read the lists of its country and state again.
    std::unique_ptr<TFieldDataLink> countryLink, stateLink;
    // The country and state whose lists were last read. RefreshPlaceLists compares the row with
    // them to avoid running the queries again.
    QString country, state;
};

TcadContasEmpresaF::TcadContasEmpresaF(QWidget* owner, TDatabase* db) : TForm(owner), owned_(std::make_unique<Owned>())
{
    // A database passed in wins, then the data module's; with neither, db_ is null and the queries
    // are created without a connection.
    db_ = db ? db : dadosF ? dadosF->Dados : nullptr;
    setObjectName(QStringLiteral("cadContasEmpresaF"));
    SetCaption(QStringLiteral("Contas Bancárias"));
    SetClientSize(760, 560);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    // Build must come before Wire, which attaches handlers to the controls and reads their
    // existing ones.
    Build();
    Wire();
    cadContasEmpresaF = this;
    DoCreate();
}

TcadContasEmpresaF::~TcadContasEmpresaF()
{
    if (cadContasEmpresaF == this) cadContasEmpresaF = nullptr;
}

void TcadContasEmpresaF::Build()
{
    // Creates a query on db_, adds the SQL line by line and returns a plain pointer for the
    // member, while the slot in owned_ keeps the ownership. Nothing is opened here; FormShow does
    // that.
    auto query = [this](std::unique_ptr<TQuery>& slot, const QStringList& sql) {
        slot = std::make_unique<TQuery>(db_);
        for (const QString& line : sql) slot->SQL.Add(line);
        return slot.get();
    };
    qryBancos = query(owned_->bancos, {QStringLiteral("select bancos.cod_banco, bancos.banco from bancos"),
                                       QStringLiteral("order by bancos.banco")});
    qryPaises = query(owned_->paises, {QStringLiteral("select * from paises"), QStringLiteral("order by nome_pais")});
    // The states depend on pPais and the municipalities on pEstado, so both parameters must be set
    // before opening. RefreshPlaceLists does both steps.
    qryEstados =
        query(owned_->estados, {QStringLiteral("select * from estados"), QStringLiteral("where cod_pais=:pPais"),
                                QStringLiteral("order by nome_estado")});
    qryMunicipios = query(owned_->municipios,
                          {QStringLiteral("select * from municipios"), QStringLiteral("where cod_estado=:pEstado"),
                           QStringLiteral("order by nome_municipio")});
    owned_->dsBancos = std::make_unique<TDataSource>(qryBancos);
    owned_->dsPaises = std::make_unique<TDataSource>(qryPaises);
    owned_->dsEstados = std::make_unique<TDataSource>(qryEstados);
    owned_->dsMunicipios = std::make_unique<TDataSource>(qryMunicipios);

    auto label = [this](QWidget* parent, const QString& caption, int l, int t) {
        return vcl::MakeLabel(parent, caption, {l, t, 200, 18});
    };
    // Puts the caption at the given top and the edit 18 pixels below it: Agência with top 8 gets
    // its edit at 26. Only the column name is set here, because the data source is not known until
    // FormShow.
    auto edit = [&](QWidget* parent, const QString& name, const QString& column, const QString& caption, int l, int t,
                    int w) {
        label(parent, caption, l, t);
        auto* e = vcl::Make<TDBEdit>(parent, name, {l, t + 18, w, 24});
        e->SetDataField(column);
        return e;
    };
    // Two datasets meet in this control: column is the field written in the account row, while key
    // and shown belong to the list. Picking an entry stores its key in the row and displays the
    // other column.
    auto lookup = [&](const QString& name, const QString& column, const QString& caption, TDataSource* list,
                      const QString& key, const QString& shown, int l, int t, int w) {
        label(this, caption, l, t);
        auto* c = new TDBLookupComboBox(this);
        c->SetName(name);
        c->SetDataField(column);
        c->SetListSource(list);
        c->SetKeyField(key);
        c->SetListField(shown);
        c->SetBounds(l, t + 18, w, 24);
        return c;
    };

    // This hidden edit is the form's way in to the row: Source() returns its data source, and
    // FormShow copies that to the visible controls. The source therefore has to be set before the
    // form is shown.
    DBEditAnchor = new TDBEdit(this);
    DBEditAnchor->SetName(QStringLiteral("DBEditAnchor"));
    DBEditAnchor->SetDataField(QStringLiteral("COD_CONTAS_EMPRESA"));
    DBEditAnchor->SetVisible(false);

    label(this, QStringLiteral("Tipo*"), 10, 8);
    DBComboBoxTipo = new TDBComboBox(this);
    DBComboBoxTipo->SetName(QStringLiteral("DBComboBoxTipo"));
    // A drop-down list accepts no free text, so a user can pick only from AccountTypes().
    DBComboBoxTipo->SetStyle(csDropDownList);
    DBComboBoxTipo->Items().AddStrings(AccountTypes());
    DBComboBoxTipo->SetDataField(QStringLiteral("TIPO"));
    DBComboBoxTipo->SetBounds(10, 26, 170, 24);
    DBEditAgencia =
        edit(this, QStringLiteral("DBEditAgencia"), QStringLiteral("AGENCIA"), QStringLiteral("Agência*"), 190, 8, 110);
    DBEditDigito =
        edit(this, QStringLiteral("DBEditDigito"), QStringLiteral("DIGITO"), QStringLiteral("Dígito"), 305, 8, 50);
    DBEditConta =
        edit(this, QStringLiteral("DBEditConta"), QStringLiteral("CONTA"), QStringLiteral("Conta*"), 365, 8, 130);
    DBEditDigito2 =
        edit(this, QStringLiteral("DBEditDigito2"), QStringLiteral("DIGITO2"), QStringLiteral("Dígito"), 500, 8, 50);
    DBLookupBanco = lookup(QStringLiteral("DBLookupBanco"), QStringLiteral("COD_BANCO"), QStringLiteral("Banco*"),
                           owned_->dsBancos.get(), QStringLiteral("COD_BANCO"), QStringLiteral("BANCO"), 10, 56, 300);
    btnNovoBanco = new TButton(this);
    btnNovoBanco->SetName(QStringLiteral("btnNovoBanco"));
    btnNovoBanco->SetCaption(QStringLiteral("&Novo"));
    btnNovoBanco->SetBounds(315, 72, 70, 28);
    DBLookupPais =
        lookup(QStringLiteral("DBLookupPais"), QStringLiteral("COD_PAIS"), QStringLiteral("País*"),
               owned_->dsPaises.get(), QStringLiteral("COD_PAIS"), QStringLiteral("NOME_PAIS"), 395, 56, 160);
    DBLookupEstado =
        lookup(QStringLiteral("DBLookupEstado"), QStringLiteral("COD_ESTADO"), QStringLiteral("Estado*"),
               owned_->dsEstados.get(), QStringLiteral("COD_ESTADO"), QStringLiteral("NOME_ESTADO"), 565, 56, 185);
    DBLookupCidade =
        lookup(QStringLiteral("DBLookupCidade"), QStringLiteral("COD_IBGE"), QStringLiteral("Cidade*"),
               owned_->dsMunicipios.get(), QStringLiteral("COD_IBGE"), QStringLiteral("NOME_MUNICIPIO"), 10, 104, 250);
    DBEditCep = edit(this, QStringLiteral("DBEditCep"), QStringLiteral("CEP"), QStringLiteral("CEP"), 270, 104, 100);
    DBEditTitular = edit(this, QStringLiteral("DBEditTitular"), QStringLiteral("TITULAR"), QStringLiteral("Titular*"),
                         380, 104, 370);
    DBEditCpfCnpj = edit(this, QStringLiteral("DBEditCpfCnpj"), QStringLiteral("CPF_CNPJ"),
                         QStringLiteral("CPF/C.N.P.J."), 10, 152, 170);
    DBEditEndereco = edit(this, QStringLiteral("DBEditEndereco"), QStringLiteral("ENDERECO"),
                          QStringLiteral("Endereço"), 190, 152, 300);
    DBEditNumero =
        edit(this, QStringLiteral("DBEditNumero"), QStringLiteral("NUMERO"), QStringLiteral("Número"), 500, 152, 70);
    DBEditBairro =
        edit(this, QStringLiteral("DBEditBairro"), QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 580, 152, 170);

    GroupBoxBoleto = new TGroupBox(this);
    GroupBoxBoleto->SetName(QStringLiteral("GroupBoxBoleto"));
    GroupBoxBoleto->SetCaption(QStringLiteral(" Configurações para gerar boleto "));
    GroupBoxBoleto->SetBounds(10, 202, 740, 300);
    QWidget* g = GroupBoxBoleto;
    label(g, QStringLiteral("Banco"), 10, 22);
    DBComboBoxBoletoBanco = new TDBComboBox(g);
    DBComboBoxBoletoBanco->SetName(QStringLiteral("DBComboBoxBoletoBanco"));
    DBComboBoxBoletoBanco->SetStyle(csDropDownList);
    DBComboBoxBoletoBanco->Items().AddStrings(BoletoBanks());
    DBComboBoxBoletoBanco->SetDataField(QStringLiteral("BOLETO_BANCO"));
    DBComboBoxBoletoBanco->SetBounds(10, 40, 240, 24);
    label(g, QStringLiteral("Espécie"), 260, 22);
    DBComboBoxEspecie = new TDBComboBox(g);
    DBComboBoxEspecie->SetName(QStringLiteral("DBComboBoxEspecie"));
    DBComboBoxEspecie->SetStyle(csDropDownList);
    DBComboBoxEspecie->Items().AddStrings(BoletoKinds());
    DBComboBoxEspecie->SetDataField(QStringLiteral("BOLETO_ESPECIE"));
    DBComboBoxEspecie->SetBounds(260, 40, 80, 24);
    DBEditModalidade = edit(g, QStringLiteral("DBEditModalidade"), QStringLiteral("BOLETO_MODALIDADE"),
                            QStringLiteral("Variação/Mod."), 350, 22, 100);
    DBEditCarteira = edit(g, QStringLiteral("DBEditCarteira"), QStringLiteral("BOLETO_CARTEIRA"),
                          QStringLiteral("Carteira"), 460, 22, 80);
    DBEditCedente = edit(g, QStringLiteral("DBEditCedente"), QStringLiteral("BOLETO_CODCEDENTE"),
                         QStringLiteral("Código Cedente"), 550, 22, 180);
    DBEditNossoNumero = edit(g, QStringLiteral("DBEditNossoNumero"), QStringLiteral("BOLETO_NOSSONUMERO"),
                             QStringLiteral("Nosso Nº."), 10, 70, 120);
    DBEditConvenio = edit(g, QStringLiteral("DBEditConvenio"), QStringLiteral("BOLETO_CONVENIO"),
                          QStringLiteral("Convênio Boleto"), 140, 70, 190);
    DBEditConvenioDebito = edit(g, QStringLiteral("DBEditConvenioDebito"), QStringLiteral("DEBITO_CONVEIO"),
                                QStringLiteral("Convênio Déb.Autom."), 340, 70, 190);
    DBEditTransmissao = edit(g, QStringLiteral("DBEditTransmissao"), QStringLiteral("BOLETO_CODTRANSMISSAO"),
                             QStringLiteral("Código de Transmissão"), 540, 70, 190);
    // DBComboBoxBoletoBancoChange writes this same column by name, so the spelling has to stay
    // equal in both places.
    DBEditLocalPagamento = edit(g, QStringLiteral("DBEditLocalPagamento"), QStringLiteral("BOLETO_LOGALPAGAMENTO"),
                                QStringLiteral("Local de Pagamento"), 10, 118, 720);
    DBEditDiasVenc = edit(g, QStringLiteral("DBEditDiasVenc"), QStringLiteral("BOLETO_DIASVENC"),
                          QStringLiteral("Dias p/ Venc."), 10, 166, 100);
    DBEditDiasProtesto = edit(g, QStringLiteral("DBEditDiasProtesto"), QStringLiteral("BOLETO_DIASPROTESTO"),
                              QStringLiteral("Dias p/ Protesto"), 120, 166, 110);
    DBEditMulta =
        edit(g, QStringLiteral("DBEditMulta"), QStringLiteral("BOLETO_MULTA"), QStringLiteral("% Multa"), 240, 166, 90);
    DBEditSequencia = edit(g, QStringLiteral("DBEditSequencia"), QStringLiteral("BOLETO_SEQUENCIA"),
                           QStringLiteral("Seq.Remessa Boleto"), 340, 166, 150);
    DBEditSequenciaDeb = edit(g, QStringLiteral("DBEditSequenciaDeb"), QStringLiteral("BOLETO_SEQUENCIA_DEB"),
                              QStringLiteral("Seq.Remessa Déb.Automático"), 500, 166, 190);
    label(g, QStringLiteral("Observações"), 10, 214);
    DBMemoObs = new TDBMemo(g);
    DBMemoObs->SetName(QStringLiteral("DBMemoObs"));
    DBMemoObs->SetDataField(QStringLiteral("OBS_BOLETO"));
    DBMemoObs->SetMaxLength(5000);
    DBMemoObs->SetBounds(10, 232, 720, 58);

    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(520, 515, 110, 32);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
    btnCancelar->SetBounds(640, 515, 110, 32);
}

void TcadContasEmpresaF::Wire()
{
    // The handlers capture this and look at the controls when they run, so the order among these
    // assignments does not matter. The key handlers further down do depend on their order.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnNovoBanco->OnClick = [this](TObject* s) { btnNovoBancoClick(s); };
    DBComboBoxBoletoBanco->OnChange = [this](TObject* s) { DBComboBoxBoletoBancoChange(s); };
    DBEditCpfCnpj->OnEnter = [this](TObject* s) { DBEditCpfCnpjEnter(s); };
    DBEditCpfCnpj->OnExit = [this](TObject* s) { DBEditCpfCnpjExit(s); };

    // Delete empties the boleto choices.
    auto emptiedByDelete = [](TDBComboBox* combo) {
        // A drop-down list has no text to erase, so Delete is what sets the field back to null.
        // This assignment replaces the combo's OnKeyDown and must run before path, which wraps the
        // handler it finds.
        combo->OnKeyDown = [combo](TObject*, Word& key, TShiftState) {
            if (key != VK_DELETE) return;
            if (TField* f = combo->Field(); f && combo->DataSource()) {
                // The dataset has to be in edit state before the field can be changed.
                combo->DataSource()->Edit();
                f->Clear();
            }
            // Zeroing the key marks it as handled, so the combo does not act on it as well. This
            // happens even when no field is bound yet.
            key = 0;
        };
    };
    emptiedByDelete(DBComboBoxBoletoBanco);
    emptiedByDelete(DBComboBoxEspecie);

    // Fixed paths of Enter and Escape.
    auto path = [](TControl* c, TControl* onEnter, std::function<TControl*()> onEscape) {
        // The earlier handler is kept and gets the keys this one does not use. That is how Delete
        // still empties the two boleto combos after their paths are set.
        auto previous = c->OnKeyDown;
        c->OnKeyDown = [=](TObject* s, Word& key, TShiftState shift) {
            if (key == VK_RETURN && onEnter) {
                onEnter->SetFocus();
                key = 0;
                return;
            }
            if (key == VK_ESCAPE && onEscape) {
                // The target is asked for at the moment of the key press; a null answer leaves the
                // focus where it is but still consumes the key.
                if (TControl* target = onEscape()) target->SetFocus();
                key = 0;
                return;
            }
            if (previous) previous(s, key, shift);
        };
        // Last, so that the control's Enter and Escape are handled by the path while it has the
        // focus.
        KeepKeysWhileFocused(c);
    };
    // Wraps a control that does not change in the function type path expects for Escape.
    auto fixed = [](TControl* c) { return std::function<TControl*()>([c] { return c; }); };
    // Being the first field, it has no Escape target: with a null function the key falls through
    // to the earlier handler, if there is one.
    path(DBComboBoxTipo, DBEditAgencia, nullptr);
    path(DBLookupBanco, DBLookupPais, fixed(DBEditDigito2));
    path(DBLookupPais, DBLookupEstado, fixed(DBLookupBanco));
    path(DBLookupEstado, DBLookupCidade, fixed(DBLookupPais));
    // Cidade goes on to the postal code, or to the holder when the postal code is disabled.
    {
        auto previous = DBLookupCidade->OnKeyDown;
        // This control does not use path because its Enter target depends on the state of
        // DBEditCep at the time of the key press, while path takes a fixed one.
        DBLookupCidade->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) {
                (DBEditCep->Enabled() && DBEditCep->Visible() ? static_cast<TControl*>(DBEditCep)
                                                              : static_cast<TControl*>(DBEditTitular))
                    ->SetFocus();
                key = 0;
            } else if (key == VK_ESCAPE) {
                DBLookupEstado->SetFocus();
                key = 0;
            }
        };
        KeepKeysWhileFocused(DBLookupCidade);
    }
    path(DBComboBoxBoletoBanco, DBComboBoxEspecie, fixed(DBEditCpfCnpj));
    path(DBComboBoxEspecie, DBEditModalidade, fixed(DBComboBoxBoletoBanco));

    // Letters are turned to upper case as they are typed; digits, punctuation and control keys
    // pass unchanged.
    DBMemoObs->OnKeyPress = [](TObject*, QChar& key) {
        if (key.isLetter()) key = key.toUpper();
    };
    DBMemoObs->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_ESCAPE) return;
        // The two flags ask for the previous control, not the next, and only among those that are
        // tab stops.
        SelectNext(DBMemoObs, false, true);
        key = 0;
    };

    // The lists of states and municipalities follow the row's country and state.
    for (auto* link : {&owned_->countryLink, &owned_->stateLink}) {
        *link = std::make_unique<TFieldDataLink>();
        (*link)->OnDataChange = [this] { RefreshPlaceLists(); };
    }
    // The links know only their column for now; FormShow binds them to the source. Either one
    // calls the same refresh, which works out for itself which list is out of date.
    owned_->countryLink->FieldName = QStringLiteral("COD_PAIS");
    owned_->stateLink->FieldName = QStringLiteral("COD_ESTADO");
}

// Null until the opener has given the anchor a source, so callers test the result before using it.
TDataSource* TcadContasEmpresaF::Source() const { return DBEditAnchor->DataSource(); }

// Brings both dependent lists in line with the current row. It does nothing without an open
// dataset, and reads a missing column as an empty key.
void TcadContasEmpresaF::RefreshPlaceLists()
{
    TDataSet* ds = Source() ? Source()->DataSet() : nullptr;
    if (!ds || !ds->Active()) return;
    TField* pais = ds->FindField(QStringLiteral("COD_PAIS"));
    TField* estado = ds->FindField(QStringLiteral("COD_ESTADO"));
    const QString country = pais ? pais->AsString() : QString();
    const QString state = estado ? estado->AsString() : QString();
    // A data change can arrive without a new country, for instance on a refresh of the same row,
    // so the query runs again only when the key differs or the list is not open yet.
    if (country != owned_->country || !qryEstados->Active()) {
        owned_->country = country;
        qryEstados->Close();
        // A blank or non-numeric country becomes -1, so the query still gets a valid integer when
        // the row has no country.
        qryEstados->ParamByName(QStringLiteral("pPais")).SetAsInteger(rtl::StrToIntDef(country, -1));
        qryEstados->Open();
    }
    if (state != owned_->state || !qryMunicipios->Active()) {
        owned_->state = state;
        // The query is closed before its parameter changes, since a new value takes effect at the
        // next opening.
        qryMunicipios->Close();
        qryMunicipios->ParamByName(QStringLiteral("pEstado")).SetAsString(state);
        qryMunicipios->Open();
    }
}

void TcadContasEmpresaF::FormShow(TObject*)
{
    // Controls are bound first, then the links, then the lists are read, so the first refresh
    // already finds the row behind the anchor.
    TDataSource* source = Source();
    for (TDBEdit* e :
         {DBEditAgencia,        DBEditDigito,      DBEditConta,          DBEditDigito2,     DBEditTitular,
          DBEditCpfCnpj,        DBEditCep,         DBEditEndereco,       DBEditNumero,      DBEditBairro,
          DBEditModalidade,     DBEditCarteira,    DBEditCedente,        DBEditNossoNumero, DBEditConvenio,
          DBEditConvenioDebito, DBEditTransmissao, DBEditLocalPagamento, DBEditDiasVenc,    DBEditDiasProtesto,
          DBEditMulta,          DBEditSequencia,   DBEditSequenciaDeb})
        e->SetDataSource(source);
    for (TDBComboBox* c : {DBComboBoxTipo, DBComboBoxBoletoBanco, DBComboBoxEspecie}) c->SetDataSource(source);
    for (TDBLookupComboBox* c : {DBLookupBanco, DBLookupPais, DBLookupEstado, DBLookupCidade}) c->SetDataSource(source);
    DBMemoObs->SetDataSource(source);
    // The format belongs to the field, not the edit, so it can be set only once a dataset is
    // there. It shows at least one whole digit and two decimals: a fine of 2 appears as 2.00, with
    // the separators of the locale.
    if (TDataSet* ds = source ? source->DataSet() : nullptr)
        if (TField* multa = ds->FindField(QStringLiteral("BOLETO_MULTA")))
            multa->DisplayFormat = QStringLiteral("###,###,##0.00");
    owned_->countryLink->Bind(source);
    owned_->stateLink->Bind(source);

    // The button needs the main window and the bank screen, the same two things btnNovoBancoClick
    // uses.
    btnNovoBanco->SetEnabled(principalF && PrincipalScreens::Available(QStringLiteral("TcadBancoF")));
    // Closing first makes each showing read the banks and countries afresh, since opening an
    // already open query would not run it again.
    qryBancos->Close();
    qryBancos->Open();
    qryPaises->Close();
    qryPaises->Open();
    // The marker differs from an empty key as well, so a new row without country or state still
    // counts as changed and gets both queries run.
    owned_->country = owned_->state = QStringLiteral("\x01"); // read both lists at once
    RefreshPlaceLists();
    DBComboBoxTipo->SetFocus();
}

void TcadContasEmpresaF::FormClose(TObject*, TCloseAction&)
{
    // The form can close while one of the combos still has the focus, before its OnExit has
    // lowered the flag.
    if (dadosF) dadosF->KeepEnterKey = false;
    // After a save the row is already posted. Otherwise a pending edit or insert is cancelled
    // here, which covers the Cancel button as well as closing the window.
    if (saved_) return;
    TDataSet* ds = Source() ? Source()->DataSet() : nullptr;
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Cancel();
}

// The order matters: flush the typed text, check the required fields, normalise the tax number,
// post, and only then mark the form as saved.
void TcadContasEmpresaF::btnSalvarClick(TObject*)
{
    TDataSource* source = Source();
    TDataSet* ds = source ? source->DataSet() : nullptr;
    if (!ds) return;
    source->NotifyUpdateData(); // the field being edited writes what was typed
    const std::pair<const char*, TControl*> required[] = {
        {"COD_PAIS", DBLookupPais}, {"COD_ESTADO", DBLookupEstado}, {"COD_IBGE", DBLookupCidade}};
    // Stops at the first blank in this order: with country and city both empty, the message comes
    // once and the focus goes to the country. The row stays in edit state and the form stays open.
    for (const auto& [column, control] : required)
        if (AccountFieldBlank(ds, column)) {
            MessageDlg(QString::fromUtf8(kAccountFillRequired), mtInformation, {mbOK}, QStringLiteral("Informação"));
            control->SetFocus();
            return;
        }
    // A null number is left null. Saving can happen while the edit still has the focus and shows
    // bare digits, before its exit handler has masked them, so the stored form is worked out here
    // too.
    if (TField* taxId = ds->FindField(QStringLiteral("CPF_CNPJ")); taxId && !taxId->IsNull()) {
        const QString stored = AccountTaxId(DBEditCpfCnpj->Text());
        // The row is touched only when the text would really change.
        if (stored != taxId->AsString()) {
            source->Edit();
            taxId->SetAsString(stored);
        }
    }
    ds->Post();
    // Reached only if Post succeeds. If it raises an exception, saved_ stays false and a later
    // close still cancels the row.
    saved_ = true;
    // Ends the modal showing and tells the opener that the row was saved.
    SetModalResult(mrOk);
}

// Nothing is undone here; the close leads to FormClose, which cancels the pending row.
void TcadContasEmpresaF::btnCancelarClick(TObject*) { Close(); }

void TcadContasEmpresaF::btnNovoBancoClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TcadBancoF"), *principalF)) return;
    // Reads the list again so a bank just added can be chosen. The row's own bank is not changed.
    qryBancos->Close();
    qryBancos->Open();
}

// Fills kind, wallet and place of payment from the preset of the chosen boleto bank.
void TcadContasEmpresaF::DBComboBoxBoletoBancoChange(TObject*)
{
    TDataSet* ds = Source() ? Source()->DataSet() : nullptr;
    // With no entry selected there is no preset to look up, and the three fields keep their
    // values.
    if (!ds || DBComboBoxBoletoBanco->ItemIndex() < 0) return;
    Source()->NotifyUpdateData(); // a wallet being typed counts as the user's
    TField* especie = ds->FieldByName(QStringLiteral("BOLETO_ESPECIE"));
    TField* carteira = ds->FieldByName(QStringLiteral("BOLETO_CARTEIRA"));
    // The present kind and wallet are passed in and may influence the result. The place of payment
    // is not, so whatever it held is overwritten below.
    const TBoletoPreset p = BoletoPreset(DBComboBoxBoletoBanco->Text(), especie->AsString(), carteira->AsString());
    Source()->Edit();
    especie->SetAsString(p.Especie);
    carteira->SetAsString(p.Carteira);
    ds->FieldByName(QStringLiteral("BOLETO_LOGALPAGAMENTO"))->SetAsString(p.LocalPagamento);
}

void TcadContasEmpresaF::DBEditCpfCnpjEnter(TObject*)
{
    // The digits alone while typing.
    const QString text = DBEditCpfCnpj->Text();
    const QString digits = FuncoesU::OnlyDigits(text);
    // The mask is removed only when AccountTaxId would rebuild exactly the same text from the
    // digits. If it turns 11122233344 into 111.222.333-44, that text is reduced to its digits; a
    // text with anything else in it stays as it is, so nothing typed is lost.
    if (AccountTaxId(digits) == text && text != digits) DBEditCpfCnpj->SetText(digits);
}

// Puts the mask back and writes it to the field too, so the edit and the row agree without waiting
// for the control's own update.
void TcadContasEmpresaF::DBEditCpfCnpjExit(TObject*)
{
    const QString text = DBEditCpfCnpj->Text();
    const QString masked = MaskedTaxId(text);
    // When the text already has its mask, neither the edit nor the row is touched, and merely
    // passing through the field does not start an edit.
    if (masked != text) {
        DBEditCpfCnpj->SetText(masked);
        if (TField* f = DBEditCpfCnpj->Field(); f && Source()) {
            Source()->Edit();
            f->SetAsString(masked);
        }
    }
    // This is only a notice: the number stays in the row and the focus moves on.
    if (InvalidCnpj(masked))
        MessageDlg(QStringLiteral("C.N.P.J. Inválido"), mtInformation, {mbOK}, QStringLiteral("Informação"));
}
