/*
 * Runs the company registration screen: it binds one EMPRESA row and its bank accounts to tabbed
 * pages, and fills the remaining boxes from a fiscal settings file kept per company code. Moving
 * to a row reloads those boxes and the dependent city lists, while a loading flag keeps the change
 * handlers quiet. Edits stay in cached updates until Salvar checks the row, installs a chosen
 * certificate, posts, and writes the settings file and both tables through one call. Lookups and
 * certificate work come from replaceable hooks, and a control whose hook is empty does nothing or
 * is disabled. The constructor builds datasets, then controls, then handlers, and FormShow opens
 * the data.
 */
#include "core/cadEmpresaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadContasEmpresaU.h"
#include "core/cadEmpresaRules.h"
#include "core/dmNFEU.h"
#include "core/principalU.h"
#include "db/EmpresaU.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QFileInfo>
#include <QIcon>

using namespace cadEmpresaRules;

// Points at the newest form built; the constructor sets it, and the destructor clears it if it
// still refers to that form.
TCadEmpresaF* CadEmpresaF = nullptr;

namespace CompanyLookups {
// Each hook lives in a function-local static, built at its first call, so it can be set during
// start-up whatever the initialisation order of the source files. An empty hook tests false, and
// the screen's handlers test it before they call it.
std::function<TCustomerChoice(const QString&)>& CustomerLookup()
{
    static std::function<TCustomerChoice(const QString&)> f;
    return f;
}
std::function<void(const QString&, TDataSet&, const QString&)>& CfopLookup()
{
    static std::function<void(const QString&, TDataSet&, const QString&)> f;
    return f;
}
std::function<void(const QString&)>& CnaeLookup()
{
    static std::function<void(const QString&)> f;
    return f;
}
std::function<QString(const QString&)>& CertificatePicker()
{
    static std::function<QString(const QString&)> f;
    return f;
}
std::function<QString(const QString&, const QString&)>& CertificateInstaller()
{
    static std::function<QString(const QString&, const QString&)> f;
    return f;
}
// Assigning nullptr empties a std::function, so after this the screen behaves as if no hook had
// ever been set.
void Reset()
{
    CustomerLookup() = nullptr;
    CfopLookup() = nullptr;
    CnaeLookup() = nullptr;
    CertificatePicker() = nullptr;
    CertificateInstaller() = nullptr;
}
} // namespace CompanyLookups

namespace {

// Pairs of label and pattern separated by bars: the first pair lists bitmaps, the second lets the
// user pick a file of another type.
const char* const kBmpFilter = "Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*";

void InformCompany(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação")); }

// True for the Yes button alone; another way out of the dialog counts as a refusal.
bool ConfirmCompany(const QString& text)
{
    return MessageDlg(text, mtConfirmation, mbYesNo, QStringLiteral("Confirmação"),
                      {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
}

QString ErrorText(const std::exception& e)
{
    // The platform's own exceptions carry their text as a QString, taken as it is; the rest give
    // bytes through what(), read here as UTF-8.
    const auto* rtlError = dynamic_cast<const rtl::Exception*>(&e);
    return rtlError ? rtlError->Message() : QString::fromUtf8(e.what());
}

// The store's picker; a certificate that does not open says why, and nothing is picked.
QString PickCertificate(const QString& password)
{
    try {
        // Callers test the hook first: calling an empty std::function throws, and the user would
        // then see that as a certificate error.
        return CompanyLookups::CertificatePicker()(password);
    } catch (const std::exception& e) {
        InformCompany(QStringLiteral("Certificado não carregado: ") + ErrorText(e));
        return QString();
    }
}

// Blank text is refused before the disk is asked, and isFile() also turns down a path that names a
// folder.
bool CompanyFileThere(const QString& path) { return !path.trimmed().isEmpty() && QFileInfo(path).isFile(); }

// Clears the old picture when the file is missing, so a company without a logo does not go on
// showing the one of the row before.
void ShowCompanyPicture(TImage* image, const QString& path)
{
    if (CompanyFileThere(path)) {
        image->Picture().LoadFromFile(path);
        image->SetVisible(true);
    } else {
        image->Picture().Clear();
        image->SetVisible(false);
    }
}

// A date typed as "DD/MM/YY" in a masked field: no digits is no date.
void MaskedDateField(TField* f, const QString& displayFormat)
{
    // Two formats for one date: the long one while shown, the short one while edited, to match the
    // mask. With "dd/mm/yyyy" as display format, 5 March 2024 shows as 05/03/2024 and is edited as
    // 05/03/24.
    f->OnGetText = [displayFormat](TField* field, QString& text, bool display) {
        if (field->IsNull()) {
            text.clear();
            return;
        }
        text = rtl::FormatDateTime(display ? displayFormat : QStringLiteral("dd/mm/yy"), field->AsDateTime());
    };
    // An emptied mask still holds its slashes, so the test counts digits rather than characters: "
    // /  /  " has none and stores null, where parsing it as a date could not work.
    f->OnSetText = [](TField* field, const QString& text) {
        if (FuncoesU::OnlyDigits(text).isEmpty()) field->SetValue(QVariant());
        else field->SetAsDateTime(rtl::StrToDate(text.trimmed()));
    };
}

// A list of municipalities opened again for a state, by its code or its abbreviation.
void OpenMunicipalities(TQuery* q, const QString& param, const QString& state)
{
    // The query is closed first so that opening it runs the statement again with the new state;
    // the rows fetched for the old one are dropped.
    q->Close();
    q->ParamByName(param).SetAsString(state.trimmed());
    q->Open();
}

} // namespace

// Owns the datasets and data sources behind the form's plain pointers. Members are destroyed in
// reverse order of declaration, so the data sources go before the queries and tables they refer
// to; keep that order when adding one.
struct TCadEmpresaF::Owned {
    std::unique_ptr<TTable> empresa, contas, cnae;
    std::unique_ptr<TQuery> bancos, cfop, estados, municipios, cidades, cliente;
    std::unique_ptr<TDataSource> dsEmpresa, dsContas, dsEstados, dsMunicipios, dsCidades;
    QString iniUF;          // the state of the settings file as read
    bool inserting = false; // the row being saved was started by Cadastrar
};

// Builds everything closed: no table or query is opened here, that waits for FormShow. dadosF must
// already exist, because its database connection serves all the datasets made below.
TCadEmpresaF::TCadEmpresaF(QWidget* owner) : TForm(owner), owned_(std::make_unique<Owned>())
{
    setObjectName(QStringLiteral("CadEmpresaF"));
    SetCaption(QStringLiteral("Cadastro da Empresa"));
    SetClientSize(1120, 734); // 768 pixels with the title bar
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    TDatabase* db = dadosF->Dados;
    owned_->empresa = std::make_unique<TTable>(db);
    tbEmpresa = owned_->empresa.get();
    tbEmpresa->Name = QStringLiteral("tbEmpresa");
    tbEmpresa->TableName = QStringLiteral("EMPRESA");
    tbEmpresa->IndexFieldNames = QStringLiteral("COD_EMPRESA");
    // An update looks for the row by its key and the former values of the changed columns, so a
    // change made meanwhile by another user to the same columns is not silently overwritten.
    tbEmpresa->UpdateMode = upWhereChanged;
    // Changes wait in memory until Salvar writes the row, its accounts and its settings file together.
    tbEmpresa->SetCachedUpdates(true);
    owned_->cnae = std::make_unique<TTable>(db);
    tbCnae = owned_->cnae.get();
    tbCnae->TableName = QStringLiteral("CNAE_FISCAL");
    // The lookup field is added while both tables are closed; FormShow then opens tbCnae before
    // tbEmpresa, so the lookup has its rows when the first company is read.
    EmpresaU::AddCnaeLookup(*tbEmpresa, *tbCnae);
    owned_->dsEmpresa = std::make_unique<TDataSource>(tbEmpresa);
    dsEmpresa = owned_->dsEmpresa.get();

    // The slot keeps ownership and the returned raw pointer is what the form's member uses, so the
    // two must not be separated. Each string becomes one line of the statement.
    auto query = [db](std::unique_ptr<TQuery>& slot, const QStringList& sql) {
        slot = std::make_unique<TQuery>(db);
        for (const QString& line : sql) slot->SQL.Add(line);
        return slot.get();
    };
    qryBancos = query(owned_->bancos, {QStringLiteral("select bancos.cod_banco, bancos.banco from bancos")});
    qryCFOP = query(owned_->cfop, {QStringLiteral("select cfop.cod_cfop, cfop.natureza_cfop, cfop.descricao from cfop"),
                                   QStringLiteral("where cfop.cod_cfop=:pCFOP")});
    qryEstados = query(owned_->estados,
                       {QStringLiteral("select * from estados"), QStringLiteral("order by cod_pais, nome_estado")});
    qryMunicipios = query(owned_->municipios,
                          {QStringLiteral("select * from municipios"), QStringLiteral("where cod_estado=:pEstado"),
                           QStringLiteral("order by nome_municipio")});
    qryCliente =
        query(owned_->cliente, {QStringLiteral("select CLIENTES.COD_CLIENTE,CLIENTES.NOME_RAZAO from clientes"),
                                QStringLiteral("where cod_cliente=:pCliente")});
    owned_->dsEstados = std::make_unique<TDataSource>(qryEstados);
    owned_->dsMunicipios = std::make_unique<TDataSource>(qryMunicipios);
    // A second list of cities, chosen by the state's abbreviation, because the company's ESTADO
    // column holds that while the accountant's state is kept as a code, the key qryMunicipios
    // uses.
    qryCidades = query(owned_->cidades,
                       {QStringLiteral("select municipios.cod_ibge, municipios.nome_municipio, municipios.cod_estado "
                                       "from municipios join estados on estados.cod_estado = municipios.cod_estado"),
                        QStringLiteral("where estados.uf=:pUF"), QStringLiteral("order by municipios.nome_municipio")});
    owned_->dsCidades = std::make_unique<TDataSource>(qryCidades);

    owned_->contas = std::make_unique<TTable>(db);
    tbContas = owned_->contas.get();
    tbContas->Name = QStringLiteral("tbContas");
    tbContas->TableName = QStringLiteral("CONTAS_EMPRESAS");
    tbContas->IndexFieldNames = QStringLiteral("COD_EMPRESA");
    // Together with the index on the same column this limits the accounts to those of the current
    // company. The link takes effect when FormShow sets the master source.
    tbContas->MasterFields = QStringLiteral("COD_EMPRESA");
    // Cached like the company's own changes, so that Cancelar can drop both and Salvar can apply
    // both.
    tbContas->SetCachedUpdates(true);
    // Shows the bank's name in place of its code; the name is found in qryBancos by COD_BANCO and
    // is not a column of the accounts table.
    tbContas->AddLookupField(QStringLiteral("NOME_BANCO"), qryBancos, QStringLiteral("COD_BANCO"),
                             QStringLiteral("COD_BANCO"), QStringLiteral("BANCO"), ftString, 60);
    owned_->dsContas = std::make_unique<TDataSource>(tbContas);
    dsContas = owned_->dsContas.get();

    auto button = [this](const QString& name, const QString& caption, int left, int width) {
        auto* b = vcl::Make<TButton>(this, name, caption, {left, 8, width, 34});
        // The top buttons stay out of the Tab order, so Tab moves among the input boxes; the
        // function keys reach the main ones.
        b->SetTabStop(false);
        return b;
    };
    btnCadastrar = button(QStringLiteral("btnCadastrar"), QStringLiteral("F2 - Cadastrar"), 5, 125);
    btnAlterar = button(QStringLiteral("btnAlterar"), QStringLiteral("F3 - Alterar"), 135, 125);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("F4 - Salvar"), 265, 125);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("F5 - Cancelar"), 395, 125);
    btnExcluir = button(QStringLiteral("btnExcluir"), QStringLiteral("F6 - Excluir"), 525, 125);
    btnPrimeiro = button(QStringLiteral("btnPrimeiro"), QStringLiteral("<<"), 900, 50);
    btnAnterior = button(QStringLiteral("btnAnterior"), QStringLiteral("<"), 953, 50);
    btnProximo = button(QStringLiteral("btnProximo"), QStringLiteral(">"), 1006, 50);
    btnUltimo = button(QStringLiteral("btnUltimo"), QStringLiteral(">>"), 1059, 50);

    // Must come before Wire and WireFieldRules, which attach handlers to the controls on these
    // pages and look some of them up by column.
    BuildTabs();
    TimerFechar = new TTimer(this);
    TimerFechar->SetName(QStringLiteral("TimerFechar"));
    TimerFechar->SetInterval(100);
    // Stays off until FormShow starts it in account-only mode, where it closes the form shortly
    // after the showing is over.
    TimerFechar->SetEnabled(false);
    Wire();
    WireFieldRules();
    // Set before DoCreate, so code that runs from there can already reach the form through the
    // global pointer.
    CadEmpresaF = this;
    DoCreate();
}

TCadEmpresaF::~TCadEmpresaF()
{
    // Another form may have been built since and taken the pointer over; that one must stay
    // registered.
    if (CadEmpresaF == this) CadEmpresaF = nullptr;
    // The flag lives in the shared data module and would outlast the form. The test covers a data
    // module already gone.
    if (dadosF) dadosF->UseFiscalCnae = false;
}

TControl* TCadEmpresaF::FieldControl(const QString& column) const
{
    // Returns null for a column without a control. Several callers cast the result and use it
    // directly for fixed column names, so removing the control of such a column means changing
    // them too.
    auto it = fields_.find(column);
    return it == fields_.end() ? nullptr : it->second;
}

// The test used by nearly all handlers before they write to the row: a browsing or closed table
// gives false, and writing a field then would be an error.
bool TCadEmpresaF::Editing() const { return tbEmpresa->State() == dsEdit || tbEmpresa->State() == dsInsert; }

// ---- Wiring ---------------------------------------------------------------------------------

void TCadEmpresaF::Wire()
{
    // Handlers capture this or raw control pointers, which holds because the controls belong to
    // the form and go with it.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Ctrl+Tab changes the page here only; its tab character goes nowhere.
    OnKeyPress = [](TObject*, QChar& key) {
        if (key == QLatin1Char('\t') && IsKeyDown(VK_CONTROL)) key = QChar();
    };
    btnCadastrar->OnClick = [this](TObject* s) { btnCadastrarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // The four navigation buttons only move the table; its AfterScroll event reloads the unbound
    // boxes and sets the buttons again.
    btnPrimeiro->OnClick = [this](TObject*) { tbEmpresa->First(); };
    btnAnterior->OnClick = [this](TObject*) { tbEmpresa->Prior(); };
    btnProximo->OnClick = [this](TObject*) { tbEmpresa->Next(); };
    btnUltimo->OnClick = [this](TObject*) { tbEmpresa->Last(); };
    btnDetectar->OnClick = [this](TObject* s) { btnDetectarClick(s); };
    btnCadastrarPontos->OnClick = [this](TObject* s) { btnCadastrarPontosClick(s); };
    btnRemoverPontos->OnClick = [this](TObject* s) { btnRemoverPontosClick(s); };
    mnCadastrarConta->OnClick = [this](TObject* s) { mnCadastrarContaClick(s); };
    mnAlterarConta->OnClick = [this](TObject* s) { mnAlterarContaClick(s); };
    mnExcluirConta->OnClick = [this](TObject* s) { mnExcluirContaClick(s); };
    // Worked out each time the menu opens, since both the edit state and the number of accounts
    // change while the form is in use.
    PopupMenuContas->OnPopup = [this](TObject*) {
        mnCadastrarConta->SetEnabled(Editing());
        mnAlterarConta->SetEnabled(Editing() && tbContas->Active() && !tbContas->IsEmpty());
        mnExcluirConta->SetEnabled(mnAlterarConta->Enabled());
    };
    DBGridContas->OnDblClick = [this](TObject* s) {
        // Account changes wait for the company's save, so they are made while the company is edited.
        if (Editing() && tbContas->Active() && !tbContas->IsEmpty()) mnAlterarContaClick(s);
    };
    dsEmpresa->OnStateChange = [this](TDataSource* s) { dsEmpresaStateChange(s); };
    tbEmpresa->AfterScroll = [this](TDataSet* d) { tbEmpresaAfterScroll(d); };
    tbEmpresa->BeforePost = [this](TDataSet* d) { tbEmpresaBeforePost(d); };
    tbContas->OnNewRecord = [this](TDataSet* d) { tbContasNewRecord(d); };
    TimerFechar->OnTimer = [this](TObject*) {
        // Switched off first, so that the timer fires once and cannot call Close a second time.
        TimerFechar->SetEnabled(false);
        Close();
    };
    btnLogoMesa->OnClick = [this](TObject*) {
        if (!Editing()) {
            InformCompany(QStringLiteral("Favor alterar para o mode de edição!"));
            return;
        }
        TOpenDialog dialog;
        dialog.Title = QStringLiteral("Selecione a Imagem");
        dialog.Filter = QString::fromLatin1(kBmpFilter);
        if (!dialog.Execute()) return;
        // The path is written to the row first, because ShowImages reads this picture's path back
        // from the column.
        tbEmpresa->FieldByName(QStringLiteral("EMPRESA_LOGO_MESA"))->SetAsString(dialog.FileName);
        ShowImages();
    };
    // Gives both NFS-e logo buttons the same handler. The column name is captured by value, since
    // the handler runs long after this method has returned.
    auto nfseLogo = [this](TButton* button, const QString& column) {
        button->OnClick = [this, column](TObject*) {
            if (!Editing()) return;
            TOpenDialog dialog;
            dialog.Title = QStringLiteral("Selecione o Logo");
            dialog.Filter = QString::fromLatin1(kBmpFilter);
            if (!dialog.Execute()) return;
            tbEmpresa->FieldByName(column)->SetAsString(dialog.FileName);
            ShowImages();
        };
    };
    nfseLogo(btnLogoEmpresaNfse, QStringLiteral("NFSE_LOGOEMPRESA"));
    nfseLogo(btnLogoPrefeitura, QStringLiteral("NFSE_LOGOPREFEITURA"));
    // The index ties a button to the path box and preview with the same position, so the three
    // arrays must keep the same order and length.
    for (int page = 0; page < int(ImageButtons.size()); ++page)
        ImageButtons[size_t(page)]->OnClick = [this, page](TObject*) { ChooseImage(page); };
    btnNumSerie->OnClick = [this](TObject*) {
        if (!CompanyLookups::CertificatePicker()) return;
        const QString serial = PickCertificate(EditSenhaCertificado->Text());
        // An empty serial means that nothing was picked, so the number already there is kept. The
        // box is not bound to the row; GravaIniFiscal puts it in the settings file.
        if (!serial.isEmpty()) EditNumSerie->SetText(serial);
    };
    btnCaminhoCertificado->OnClick = [this](TObject*) {
        TOpenDialog dialog;
        dialog.Title = QStringLiteral("Selecione o Certificado");
        dialog.Filter = QStringLiteral("Certificado A1 (*.pfx;*.p12)|*.pfx;*.p12|Todos os Arquivos (*.*)|*.*");
        if (!dialog.Execute()) return;
        // Only notes the path. The file is opened and installed by InstallChosenCertificate when
        // the company is saved, which also needs the password asked for next.
        EditCaminhoCertificado->SetText(dialog.FileName);
        EditSenhaCertificado->SetFocus();
    };
    btnCertificadoNfse->OnClick = [this](TObject*) {
        if (!CompanyLookups::CertificatePicker() || !Editing()) return;
        // As typed: the box hands its text to the row only when it is left.
        const QString serial =
            PickCertificate(static_cast<TDBEdit*>(FieldControl(QStringLiteral("NFSE_CERTIFICADO_SENHA")))->Text());
        // Unlike the NF-e serial, this one is a column of the company row and so is dropped by
        // Cancelar with the other changes.
        if (!serial.isEmpty()) tbEmpresa->FieldByName(QStringLiteral("NFSE_CERTIFICADO"))->SetAsString(serial);
    };
}

void TCadEmpresaF::WireFieldRules()
{
    // Identifiers: reported, kept.
    auto checked = [](TDBEdit* e, bool cpf) {
        // Reads the value from the row, not from the box, and does nothing while the box has no
        // field. It only warns: the focus still moves on, and the company's own C.N.P.J. is tested
        // again, and refused, in btnSalvarClick.
        e->OnExit = [e, cpf](TObject*) {
            if (!e->Field()) return;
            const QString value = e->Field()->AsString();
            if (cpf ? InvalidCpf(value) : InvalidCnpj(value))
                InformCompany(cpf ? QStringLiteral("C.P.F Inválido") : QStringLiteral("C.N.P.J. Inválido"));
        };
    };
    checked(DBEditCnpj, false);
    checked(DBEditContCnpj, false);
    checked(DBEditContCpf, true);
    checked(DBEditPostoCpf, true);
    for (TDBEdit* e : {DBEditCnpj, DBEditContCnpj})
        e->OnClick = [e](TObject*) {
            e->SetSelStart(0);
            // Longer than a formatted C.N.P.J., which has 18 characters as in 00.000.000/0000-00,
            // so the whole text is selected and the next key replaces it.
            e->SetSelLength(20);
        };

    // Phones: Delete, or Backspace on the empty mask, empties the column and moves on.
    for (const char* column : {"TELEFONE", "CELULAR", "EMPRESA_CONT_TELEFONE"}) {
        auto* e = static_cast<TDBEdit*>(FieldControl(QString::fromLatin1(column)));
        e->OnKeyDown = [this, e](TObject*, Word& key, TShiftState) {
            // Counts digits because the empty mask may still hold its punctuation. With digits
            // left, Backspace keeps its usual meaning of erasing one character.
            const bool empty = FuncoesU::OnlyDigits(e->Text()).isEmpty();
            if (key != VK_DELETE && !(key == VK_BACK && empty)) return;
            if (e->Field() && Editing()) {
                // Stores null instead of the bare mask characters that the box would otherwise
                // hand over.
                e->Field()->Clear();
                SelectNext(e, true, true);
            }
            // Swallowed even while browsing, so the key does not go on to alter the masked text.
            key = 0;
        };
        e->OnClick = [e](TObject*) {
            e->SetSelStart(0);
            e->SetSelLength(14);
        };
    }

    // Lists: Delete empties their column, Escape goes back.
    for (TDBComboBox* c : lists_) {
        c->OnKeyDown = [this, c](TObject*, Word& key, TShiftState) {
            if (key == VK_DELETE && c->Field() && Editing()) {
                c->Field()->Clear();
                // The rate depends on the bracket, so clearing the bracket alone would leave a
                // rate that belongs to none.
                if (c == DBComboBoxFaixa) tbEmpresa->FieldByName(QStringLiteral("ANEXOII_SECAOI_TANELAI"))->Clear();
                key = 0;
            } else if (key == VK_ESCAPE) {
                SelectNext(c, false, true);
                key = 0;
            }
        };
    }
    // Keeps the stored rate in step with the chosen bracket as soon as it changes; btnSalvarClick
    // computes it once more from the final text.
    DBComboBoxFaixa->OnChange = [this](TObject*) {
        if (!Editing()) return;
        tbEmpresa->FieldByName(QStringLiteral("ANEXOII_SECAOI_TANELAI"))
            ->SetAsString(RateOfBracket(DBComboBoxFaixa->Text()));
    };
    // These are not typed here: the company code comes from NextCompanyCode, and the points name
    // from the loyalty buttons. HabilitaTodos also keeps all three disabled.
    DBEditCodigo->SetReadOnly(true);
    DBEditIcmsSt->SetReadOnly(true);
    DBEditPontosFantasia->SetReadOnly(true);

    // The company's city, from the municipalities of its state: its name and state go with its code.
    DBLookupCidade->SetListSource(owned_->dsCidades.get());
    DBLookupCidade->SetKeyField(QStringLiteral("COD_IBGE"));
    DBLookupCidade->SetListField(QStringLiteral("NOME_MUNICIPIO"));
    DBLookupCidade->OnChange = [this](TObject*) {
        // While a row is loading, the change comes from the program and must not mark the row.
        // Locate does two jobs: it checks that the city is in the list and puts the cursor on it,
        // which the reads below depend on.
        if (!Editing() || loading_ || !qryCidades->Active() ||
            !qryCidades->Locate(QStringLiteral("COD_IBGE"), DBLookupCidade->KeyValue()))
            return;
        // Code, name and state are copied out before the row is touched, since writing the state
        // can empty the very municipality that is being read.
        const QVariant code = DBLookupCidade->KeyValue();
        const QString name = qryCidades->FieldByName(QStringLiteral("NOME_MUNICIPIO"))->AsString().trimmed();
        const QString state = qryCidades->FieldByName(QStringLiteral("COD_ESTADO"))->AsString();
        // The state first: changing it empties the municipality, which is then set again.
        if (tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->AsString() != state) {
            tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->SetAsString(state);
            // The municipality list is reopened for the new state before the code is set again, so
            // that the code has an entry to match.
            OpenMunicipalities(qryMunicipios, QStringLiteral("pEstado"), state);
            tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->SetValue(code);
        }
        tbEmpresa->FieldByName(QStringLiteral("CIDADE"))->SetAsString(name);
    };
    if (auto* estado = static_cast<TDBComboBox*>(FieldControl(QStringLiteral("ESTADO")))) {
        // Keeps the handler that was already there and runs it first; replacing it outright would
        // lose whatever was attached when the list was built.
        TNotifyEvent before = estado->OnChange;
        estado->OnChange = [this, estado, before](TObject* s) {
            if (before) before(s);
            OpenMunicipalities(qryCidades, QStringLiteral("pUF"), estado->Text());
        };
    }

    // The accountant's state and city.
    DBLookupContEstado->SetListSource(owned_->dsEstados.get());
    DBLookupContEstado->SetKeyField(QStringLiteral("COD_ESTADO"));
    DBLookupContEstado->SetListField(QStringLiteral("NOME_ESTADO"));
    DBLookupContCidade->SetListSource(owned_->dsMunicipios.get());
    DBLookupContCidade->SetKeyField(QStringLiteral("COD_IBGE"));
    DBLookupContCidade->SetListField(QStringLiteral("NOME_MUNICIPIO"));
    DBLookupContEstado->OnChange = [this](TObject*) {
        // A municipality of the former state would no longer fit the new one. The list below is
        // reopened even while browsing, but the row is changed only in edition.
        if (Editing()) tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->Clear();
        qryMunicipios->Close();
        qryMunicipios->ParamByName(QStringLiteral("pEstado")).SetAsString(DBLookupContEstado->KeyValue().toString());
        qryMunicipios->Open();
    };
    for (TDBLookupComboBox* c : {DBLookupContEstado, DBLookupContCidade})
        c->OnKeyDown = [this, c](TObject*, Word& key, TShiftState) {
            if (key != VK_DELETE || !Editing()) return;
            tbEmpresa->FieldByName(c->DataField())->Clear();
            // Clearing the state takes its city along, so no municipality remains without a state.
            if (c == DBLookupContEstado) tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->Clear();
            key = 0;
        };

    // Memos: upper case, Escape goes back.
    for (const char* column : {"EMP_OBSERVACAO", "EMPRESA_OBSPADRAO", "EMPRESA_OBSPROCON"}) {
        auto* m = static_cast<TDBMemo*>(FieldControl(QString::fromLatin1(column)));
        m->OnKeyPress = [](TObject*, QChar& key) {
            if (key.isLetter()) key = key.toUpper();
        };
        m->OnKeyDown = [this, m](TObject*, Word& key, TShiftState) {
            if (key != VK_ESCAPE) return;
            SelectNext(m, false, true);
            key = 0;
        };
    }

    DBEditCapacidade->OnKeyPress = [](TObject*, QChar& key) {
        // Backspace arrives here as character 8 and must pass, or the box could not be corrected;
        // anything else that is not a digit is dropped.
        if (!key.isDigit() && key != QChar(8)) key = QChar();
    };
    for (TDBEdit* e : {DBEditSolidarioInicio, DBEditSolidarioFim}) {
        e->OnKeyDown = [this, e](TObject*, Word& key, TShiftState) {
            if (key != VK_DELETE || !e->Field() || !Editing()) return;
            e->Field()->Clear();
            SelectNext(e, true, true);
            key = 0;
        };
        // Covers a date erased digit by digit: when the mask is empty but the column still holds
        // the old date, the next key press clears the column.
        e->OnKeyPress = [this, e](TObject*, QChar&) {
            if (e->Field() && Editing() && FuncoesU::OnlyDigits(e->Text()).isEmpty() && !e->Field()->IsNull())
                e->Field()->Clear();
        };
    }

    // CFOP fields: Space (and a double-click on the eight main ones) opens the lookup; leaving
    // a main one checks what was typed.
    for (TDBEdit* e : cfopEdits_) {
        // Decided once here and captured by value: the main fields get a written-back result, a
        // double-click and a check on leaving, the others just the Space key.
        const bool main = MainCfopColumns().contains(e->DataField());
        e->OnKeyPress = [this, e, main](TObject*, QChar& key) {
            if (key != QLatin1Char(' ')) return;
            // Cancels the space itself, which would otherwise be typed into the code.
            key = QChar();
            OpenCfopLookup(e, main);
        };
        if (!main) continue;
        e->OnDblClick = [this, e](TObject*) { OpenCfopLookup(e, true); };
        e->OnExit = [this, e](TObject*) { CfopExit(e); };
    }

    // CNAE.
    auto cnae = [this] {
        if (!CompanyLookups::CnaeLookup()) return;
        dadosF->UseFiscalCnae = true;
        // The destructor clears the flag on every way out, even when the lookup throws; left on,
        // it would still affect other users of the shared data module.
        struct TClear {
            ~TClear() { dadosF->UseFiscalCnae = false; }
        } clear;
        CompanyLookups::CnaeLookup()(DBEditCnae->Text());
        (FuncoesU::OnlyDigits(DBEditCnae->Text()).length() == 7 ? static_cast<TControl*>(DBEditEndereco)
                                                                : static_cast<TControl*>(DBEditCnae))
            ->SetFocus();
    };
    // The closure is copied into the handler, because the local variable is gone when this method
    // returns.
    DBEditCnae->OnKeyPress = [cnae](TObject*, QChar& key) {
        if (key != QLatin1Char(' ')) return;
        key = QChar();
        cnae();
    };
    DBEditCnae->OnDblClick = [cnae](TObject*) { cnae(); };

    // One kind of receipt at a time.
    auto exclusive = [this](TDBCheckBox* box, TDBCheckBox* other) {
        box->OnClick = [this, box, other](TObject*) {
            // Acts just when this box has been ticked while the other still is. Unticking changes
            // nothing, so both can be off; the loading test keeps stored values from altering each
            // other.
            if (loading_ || !Editing() || !box->Checked() || !other->Checked()) return;
            // Written through the field with the box's own unchecked value, so the row and the
            // screen change together.
            other->Field()->SetAsString(other->ValueUnchecked);
        };
    };
    exclusive(DBCheckBoxCupomFiscal, DBCheckBoxMiniCupom);
    exclusive(DBCheckBoxMiniCupom, DBCheckBoxCupomFiscal);

    // The line of business decides which groups can be used, so a change of it applies the
    // enabling rules again. Skipped during loading, when the caller does that itself.
    auto reapply = [this](TObject*) {
        if (loading_) return;
        if (Editing()) HabilitaTodos();
        else DesabilitaTodos();
    };
    DBRadioGroupRamo->OnChange = reapply;
    DBRadioGroupMesa->OnChange = reapply;

    EditDestinatario->OnKeyPress = [this](TObject* s, QChar& k) { EditDestinatarioKeyPress(s, k); };
    EditDestinatario->OnChange = [this](TObject* s) { EditDestinatarioChange(s); };
}

// ---- Enabling -------------------------------------------------------------------------------

void TCadEmpresaF::DesabilitaTodos()
{
    // inputs_ covers the data controls; the buttons that act on the row are not in this pass and
    // are disabled below.
    for (TControl* c : inputs_) c->SetEnabled(false);
    for (TDBComboBox* c : lists_) c->Font().SetColor(clGrayText);
    DBGridContas->Font().SetColor(clGrayText);
    // The table picture's "..." stays usable: in browse state it says why it does nothing.
    for (TButton* b :
         {btnCertificadoNfse, btnNumSerie, btnCaminhoCertificado, btnDetectar, btnCadastrarPontos, btnRemoverPontos})
        b->SetEnabled(false);
}

void TCadEmpresaF::HabilitaTodos()
{
    // Enables everything first and then takes away what does not apply. The order matters: a
    // restriction set before this loop would be undone by it.
    for (TControl* c : inputs_) c->SetEnabled(true);
    for (TDBComboBox* c : lists_) c->Font().SetColor(clWindowText);
    DBGridContas->Font().SetColor(clWindowText);
    // Read-only at all times.
    for (TControl* c : std::initializer_list<TControl*>{DBEditCodigo, DBEditIcmsSt, DBEditPontosFantasia})
        c->SetEnabled(false);
    // An empty hook has nothing to call, so its button stays disabled rather than failing when
    // clicked.
    const bool picker = bool(CompanyLookups::CertificatePicker());
    btnCertificadoNfse->SetEnabled(picker);
    btnNumSerie->SetEnabled(picker);
    btnCaminhoCertificado->SetEnabled(bool(CompanyLookups::CertificateInstaller()));
    EditDestinatario->SetEnabled(bool(CompanyLookups::CustomerLookup()));
    // btnCadastrarPontos is not enabled here: btnDetectarClick does that, once it is known whether
    // the firm has to be registered or updated.
    btnDetectar->SetEnabled(true);
    // There is a link to remove only when the row holds a points id.
    btnRemoverPontos->SetEnabled(!tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->IsNull());

    // The second argument tells an existing row under edition from a new one; the rule uses it
    // along with the line of business.
    const TLineRule rule = LineRule(DBRadioGroupRamo->Value(), tbEmpresa->State() == dsEdit);
    GroupBoxHotel->SetEnabled(rule.HotelHours);
    DBEditHrVencDiaria->SetEnabled(rule.HotelHours);
    DBEditLimiteDiaria->SetEnabled(rule.HotelHours);
    GroupBoxCacambas->SetEnabled(rule.Containers);
    for (const char* column : {"EMPRESA_DIAS_LOCACAO", "EMPRESA_DIARIAEXTRA", "CACAMBA_VAZIA"})
        FieldControl(QString::fromLatin1(column))->SetEnabled(rule.Containers);
    DBEditVagas->SetEnabled(rule.Places);
    // This writes to the row, so the method must be called in edit or insert state, as its callers
    // make sure.
    if (rule.ClearHotelHours) {
        tbEmpresa->FieldByName(QStringLiteral("EMPRESA_HR_VENC_DIARIA"))->Clear();
        tbEmpresa->FieldByName(QStringLiteral("EMPRESA_LIMITE_DIARIA"))->Clear();
    }
}

void TCadEmpresaF::SetButtons(bool editing)
{
    // Everything but registering a first company needs a current row, so an empty table leaves
    // btnCadastrar alone available while browsing.
    const bool hasRow = tbEmpresa->Active() && !tbEmpresa->IsEmpty();
    btnCadastrar->SetEnabled(!editing);
    btnAlterar->SetEnabled(!editing && hasRow);
    btnExcluir->SetEnabled(!editing && hasRow);
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
    const bool browse = !editing && hasRow;
    // Records count from 1. Of three companies, record 1 disables the two backward buttons and
    // record 3 the two forward ones; with a single company both tests hold and all four are off.
    const bool first = browse && tbEmpresa->RecNo() <= 1;
    const bool last = browse && tbEmpresa->RecNo() >= tbEmpresa->RecordCount();
    btnPrimeiro->SetEnabled(browse && !first);
    btnAnterior->SetEnabled(browse && !first);
    btnProximo->SetEnabled(browse && !last);
    btnUltimo->SetEnabled(browse && !last);
}

void TCadEmpresaF::dsEmpresaStateChange(TDataSource*)
{
    // FormShow opens the tables with loading_ set and applies the enabling itself at the end, so
    // state changes on the way are ignored.
    if (loading_) return;
    if (Editing()) HabilitaTodos();
    else DesabilitaTodos();
    SetButtons(Editing());
}

// ---- Showing and the row ----------------------------------------------------------------------

void TCadEmpresaF::FormShow(TObject*)
{
    try {
        // Held on while the tables open, so that the scroll and state handlers do not run against
        // lists that are still closed.
        loading_ = true;
        for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->SetColor(clBtnFace);
        // The lookup tables come first, since the company and account rows show names taken from
        // them.
        tbCnae->Open();
        qryBancos->Open();
        qryEstados->Open();
        tbEmpresa->Open();
        // The boxes work with readable text while the row holds the stored form: reading goes
        // through SecretText, writing through SecretStored. Emptied text becomes null, not an
        // encoded empty string.
        for (const QString& column : SecretColumns()) {
            TField* f = tbEmpresa->FieldByName(column);
            f->OnGetText = [](TField* field, QString& text, bool) { text = SecretText(field->AsString()); };
            f->OnSetText = [](TField* field, const QString& text) {
                field->SetValue(text.isEmpty() ? QVariant() : QVariant(SecretStored(text)));
            };
        }
        MaskedDateField(tbEmpresa->FieldByName(QStringLiteral("PROMOCAO_SORTEIO")), QStringLiteral("dd/mm/yyyy"));
        MaskedDateField(tbEmpresa->FieldByName(QStringLiteral("SOLIDARIO_INICIO")), QStringLiteral("dd/mm/yy"));
        MaskedDateField(tbEmpresa->FieldByName(QStringLiteral("SOLIDARIO_FIM")), QStringLiteral("dd/mm/yy"));
        for (const char* column : {"CEP"}) {
            TField* f = tbEmpresa->FieldByName(QString::fromLatin1(column));
            // Restores the leading zeros that a number loses: 1310100 is shown, and edited, as
            // 01310100.
            f->DisplayFormat = f->EditFormat = QStringLiteral("00000000");
        }
        // Company 7 appears as 007.
        tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->DisplayFormat = QStringLiteral("000");
        tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_PERCENTUAL"))->DisplayFormat = QStringLiteral("00");
        // Linked after tbEmpresa is open, so the accounts have a current company to follow from
        // their first read.
        tbContas->SetMasterSource(dsEmpresa);
        tbContas->Open();
        // An account cannot be posted with one of these empty. tbContasNewRecord fills the keys
        // and the place, which leaves bank, type, branch, number and holder to the user.
        for (const char* column : {"COD_CONTAS_EMPRESA", "COD_EMPRESA", "COD_BANCO", "TIPO", "AGENCIA", "CONTA",
                                   "COD_PAIS", "COD_ESTADO", "COD_IBGE", "TITULAR"})
            tbContas->FieldByName(QString::fromLatin1(column))->Required = true;
        loading_ = false;
        tbEmpresa->First();
        // Called outright, so the boxes are filled even if First found the table already on its
        // first row and no scroll took place.
        RowLoad();
        DesabilitaTodos();
        SetButtons(false);
        PageControl1->SetActivePage(tsDados);
        // A shortcut to add one bank account: put the company in edition, show the account dialog,
        // save, then close. Edition must come first, because mnCadastrarContaClick does nothing
        // outside it.
        if (AccountOnlyMode) {
            PageControl1->SetActivePage(tsContas);
            btnAlterarClick(this);
            mnCadastrarContaClick(this);
            btnSalvarClick(this);
            // The close waits for the timer, so it happens after this handler has returned and the
            // form has finished showing.
            TimerFechar->SetEnabled(true);
        }
    } catch (const std::exception& e) {
        // Must be reset here as well, or the handlers that test it would stay silent for the rest
        // of the form's life.
        loading_ = false;
        const auto* ex = dynamic_cast<const rtl::Exception*>(&e);
        ShowMessage(ex ? ex->Message() : QString::fromLocal8Bit(e.what()));
    }
}

void TCadEmpresaF::tbEmpresaAfterScroll(TDataSet*)
{
    // Refreshes what is not bound to the row, since the bound controls follow the table by
    // themselves.
    if (loading_) return;
    RowLoad();
    SetButtons(Editing());
}

void TCadEmpresaF::RowLoad()
{
    // The former value is put back at the end instead of false, so a call made during a longer
    // load does not end that load early.
    const bool wasLoading = loading_;
    loading_ = true;
    try {
        // Comes before ShowImages, which takes most previews from the path boxes filled here.
        CarregaIniFiscal();
    } catch (...) {
        // The screen stays usable without the settings file.
    }
    ShowImages();
    // Minus one means that no customer was picked for this row. btnSalvarClick then keeps the
    // stored code, unless the name box is empty.
    ChosenSolidarityCustomer = -1;
    QString name;
    if (tbEmpresa->Active() && !tbEmpresa->IsEmpty()) {
        TField* solidario = tbEmpresa->FieldByName(QStringLiteral("COD_CLIENTESOLIDARIO"));
        if (!solidario->IsNull()) {
            qryCliente->Close();
            qryCliente->ParamByName(QStringLiteral("pCliente")).SetAsInteger(solidario->AsInteger());
            qryCliente->Open();
            // A code whose customer no longer exists leaves the name empty, as a null code does.
            if (!qryCliente->IsEmpty()) name = qryCliente->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
            qryCliente->Close();
        }
        qryMunicipios->Close();
        qryMunicipios->ParamByName(QStringLiteral("pEstado"))
            .SetAsString(tbEmpresa->FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->AsString());
        qryMunicipios->Open();
        OpenMunicipalities(qryCidades, QStringLiteral("pUF"),
                           tbEmpresa->FieldByName(QStringLiteral("ESTADO"))->AsString());
    }
    // Set while loading_ is on, so EditDestinatarioChange does not take the new text for an
    // erasure by the user.
    EditDestinatario->SetText(name);
    EditDestinatario->SetHint(name);
    // This caption also decides what the button does, so each row starts at registering until
    // btnDetectarClick finds its firm.
    btnCadastrarPontos->SetCaption(QStringLiteral("Cadastrar"));
    loading_ = wasLoading;
}

void TCadEmpresaF::ShowImages()
{
    if (!tbEmpresa->Active()) return;
    // A company being inserted counts as a row even when the table held none before, so its chosen
    // logos can be shown before the save.
    const bool row = !tbEmpresa->IsEmpty() || Editing();
    auto column = [&](const char* name) {
        return row ? tbEmpresa->FieldByName(QString::fromLatin1(name))->AsString() : QString();
    };
    // These paths come from the boxes, not from the row, so that a picture just chosen shows
    // before it is saved.
    for (size_t i = 0; i < ImagePreviews.size(); ++i) ShowCompanyPicture(ImagePreviews[i], ImagePaths[i]->Text());
    ShowCompanyPicture(ImageLogoEmpresaNfse, column("NFSE_LOGOEMPRESA"));
    ShowCompanyPicture(ImageLogoPrefeitura, column("NFSE_LOGOPREFEITURA"));
    const QString mesa = column("EMPRESA_LOGO_MESA");
    btnSampleTable->setIcon(CompanyFileThere(mesa) ? QIcon(mesa)
                                                   : QIcon::fromTheme(QStringLiteral("applications-other")));
}

void TCadEmpresaF::ChooseImage(int page)
{
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Selecione o Logo");
    dialog.Filter = QString::fromLatin1(kBmpFilter);
    if (!dialog.Execute()) return;
    ImagePaths[size_t(page)]->SetText(dialog.FileName);
    ShowCompanyPicture(ImagePreviews[size_t(page)], dialog.FileName);
    // Pages 0 and 1 belong to columns of the row and are written at once. Pages 2 to 7 live in the
    // settings file, so their path waits in the box until GravaIniFiscal reads it.
    if (page < 2 && Editing()) {
        TField* f = tbEmpresa->FieldByName(page == 0 ? QStringLiteral("IMAGEM_INICIAL") : QStringLiteral("IMAGEM"));
        // A name typed in the dialog for a file that does not exist empties the column instead of
        // storing a dead path.
        if (CompanyFileThere(dialog.FileName)) f->SetAsString(dialog.FileName);
        else f->Clear();
    }
}

void TCadEmpresaF::CarregaIniFiscal()
{
    // Without a current row, code 0 is used, so the boxes are filled from whatever the settings
    // reader gives for that code.
    const int code = tbEmpresa->Active() && (!tbEmpresa->IsEmpty() || Editing())
                         ? tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger()
                         : 0;
    const FuncoesU::TIniFiscal s = FuncoesU::CarregaIniFiscal(dadosF->WorkingFolder(), code);
    EditNumSerie->SetText(s.CertificadoNumSerie);
    try {
        if (dmNFEF) {
            // The settings are taken out, changed and handed back whole; a change to the local
            // variable alone is not what the data module is told about. The same steps recur below
            // for the state and the logo.
            TRvdNFeSettings nfe = dmNFEF->NFeSettings();
            nfe.Configuracoes.NumeroSerie = s.CertificadoNumSerie;
            dmNFEF->SetNFeSettings(nfe);
            EditNumSerie->SetText(dmNFEF->NFeSettings().Configuracoes.NumeroSerie);
        }
    } catch (...) {
        // The certificate settings keep the number they had; the field shows the one read above.
    }
    // The certificate comes from the store, by its serial number; a PKCS#12 file chosen here with
    // its password goes into the store when the company is saved. The password is never read back.
    const bool installer = bool(CompanyLookups::CertificateInstaller());
    LabelCertificado->SetCaption(installer
                                     ? QStringLiteral("Arquivo do certificado A1 (.pfx) e sua senha; ao salvar, o "
                                                      "certificado é instalado e seu número de série preenchido.")
                                     : QStringLiteral("Informe o número de série do certificado instalado."));
    // Without an installer, a file and its password would have no use, so these controls are
    // hidden and the serial number is entered directly.
    for (TControl* c : std::initializer_list<TControl*>{EditCaminhoCertificado, btnCaminhoCertificado,
                                                        LabelSenhaCertificado, EditSenhaCertificado})
        c->SetVisible(installer);
    EditCaminhoCertificado->SetText(QString());
    EditSenhaCertificado->SetText(QString());
    // Remembered so that a save with no state selected can write back the one that the file had.
    owned_->iniUF = s.UF;
    if (auto* estado = static_cast<TDBComboBox*>(FieldControl(QStringLiteral("ESTADO"))))
        estado->SetItemIndex(estado->Items().IndexOf(s.UF));
    if (dmNFEF) {
        TRvdNFeSettings nfe = dmNFEF->NFeSettings();
        nfe.Configuracoes.UF = s.UF;
        dmNFEF->SetNFeSettings(nfe);
    }
    // One environment is always marked; a file without one is production.
    RadioGroupAmbiente->SetItemIndex(s.Ambiente == 1 ? 1 : 0);
    // Same order as the path boxes: positions 0 and 1 come from the row, 2 to 7 are logos 3 to 8
    // of the settings file. GravaIniFiscal uses the same offset, so logo 3 is ImagePaths[2] in
    // both.
    const QString images[] = {tbEmpresa->Active() && !tbEmpresa->IsEmpty()
                                  ? tbEmpresa->FieldByName(QStringLiteral("IMAGEM_INICIAL"))->AsString()
                                  : QString(),
                              tbEmpresa->Active() && !tbEmpresa->IsEmpty()
                                  ? tbEmpresa->FieldByName(QStringLiteral("IMAGEM"))->AsString()
                                  : QString(),
                              s.LogoMarca3,
                              s.LogoMarca4,
                              s.LogoMarca5,
                              s.LogoMarca6,
                              s.LogoMarca7,
                              s.LogoMarca8};
    for (size_t i = 0; i < ImagePaths.size(); ++i) ImagePaths[i]->SetText(images[i]);
    if (dmNFEF) {
        TRvdNFeSettings nfe = dmNFEF->NFeSettings();
        // The document printer is optional here; with none attached there is no logo to set.
        if (nfe.DANFE) {
            nfe.DANFE->Logo = s.LogoMarca3;
            dmNFEF->SetNFeSettings(nfe);
        }
    }
    EditSmtp->SetText(s.EmailHost);
    EditPorta->SetText(s.EmailPort);
    EditUsuario->SetText(s.EmailUser);
    EditSenha->SetText(s.EmailPass);
    EditAssunto->SetText(s.EmailAssunto);
    EditToken->SetText(s.NfceToken);
    EditIdToken->SetText(s.NfceID);
    CheckBoxSsl->SetChecked(s.EmailSSL);
    MemoMensagem->Lines().Assign(s.EmailMensagem);
}

void TCadEmpresaF::GravaIniFiscal(const QString& folder)
{
    // Starts from a blank record, not from the file, so each setting must be copied from its
    // control. One added to CarregaIniFiscal but forgotten here would be written with its default
    // value.
    FuncoesU::TIniFiscal s;
    s.CertificadoNumSerie = EditNumSerie->Text();
    s.LogoMarca3 = ImagePaths[2]->Text();
    s.LogoMarca4 = ImagePaths[3]->Text();
    s.LogoMarca5 = ImagePaths[4]->Text();
    s.LogoMarca6 = ImagePaths[5]->Text();
    s.LogoMarca7 = ImagePaths[6]->Text();
    s.LogoMarca8 = ImagePaths[7]->Text();
    const QString shown = static_cast<TDBComboBox*>(FieldControl(QStringLiteral("ESTADO")))->Text();
    // Falls back on the state read at loading, so an empty list does not erase it from the file.
    s.UF = shown.isEmpty() ? owned_->iniUF : shown;
    s.Ambiente = RadioGroupAmbiente->ItemIndex() == 1 ? 1 : 0;
    s.EmailHost = EditSmtp->Text();
    s.EmailPort = EditPorta->Text();
    s.EmailUser = EditUsuario->Text();
    s.EmailPass = EditSenha->Text();
    s.EmailAssunto = EditAssunto->Text();
    s.EmailSSL = CheckBoxSsl->Checked();
    s.NfceToken = EditToken->Text();
    s.NfceID = EditIdToken->Text();
    s.EmailMensagem = MemoMensagem->Lines().ToStringList();
    // The folder is given by SaveWithSettingsFile, which calls this as part of the save; the
    // company code is read from the row being saved.
    FuncoesU::GravaIniFiscal(folder, tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger(), s);
}

// ---- Buttons ----------------------------------------------------------------------------------

void TCadEmpresaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        const int count = PageControl1->PageCount();
        // Stepping back is done by adding count - 1 before the remainder, which avoids a negative
        // index. With 10 pages, page 0 goes to 9 % 10 = 9, and page 4 to 13 % 10 = 3.
        const int step = Shift.Contains(ssShift) ? count - 1 : 1;
        PageControl1->SetActivePageIndex((PageControl1->ActivePageIndex() + step) % count);
        Key = 0;
        return;
    }
    TButton* button = nullptr;
    switch (Key) {
    case VK_F2: button = btnCadastrar; break;
    case VK_F3: button = btnAlterar; break;
    case VK_F4:
        // Alt+F4 is the system's key for closing a window, so it is passed on untouched instead of
        // saving.
        if (Shift.Contains(ssAlt)) return;
        button = btnSalvar;
        break;
    case VK_F5: button = btnCancelar; break;
    case VK_F6: button = btnExcluir; break;
    default: return;
    }
    Key = 0;
    // The button's own state decides, so a key can do no more than a click could: F4 has no effect
    // while browsing.
    if (button->Enabled()) button->Click();
}

void TCadEmpresaF::btnCadastrarClick(TObject*)
{
    // Noted before the row exists; btnSalvarClick picks its message by it.
    owned_->inserting = true;
    tbEmpresa->Append();
    EmpresaU::SetNewRowDefaults(*tbEmpresa, dadosF->UserLogin);
    tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->SetAsInteger(EmpresaU::NextCompanyCode(*dadosF->Dados));
    // Runs after the new code is in the row, because the settings file is looked up by that code
    // and this call replaces the values left from the former company.
    RowLoad();
    tbEmpresa->FieldByName(QStringLiteral("FAX_SN"))->SetAsString(QStringLiteral("N"));
    tbEmpresa->FieldByName(QStringLiteral("BALANCA_SETOR"))->SetAsInteger(1);
    tbEmpresa->FieldByName(QStringLiteral("USUARIO_CADASTROU"))->SetAsString(dadosF->UserLogin);
    SetButtons(true);
    PageControl1->SetActivePage(tsDados);
    DBEditRazao->SetFocus();
}

void TCadEmpresaF::btnAlterarClick(TObject*)
{
    // Needed beyond the button's own state, because FormShow calls this directly in account-only
    // mode, where the table may be empty.
    if (!tbEmpresa->Active() || tbEmpresa->IsEmpty()) return;
    owned_->inserting = false;
    tbEmpresa->Edit();
    tbEmpresa->FieldByName(QStringLiteral("USUARIO_ALTEROU"))->SetAsString(dadosF->UserLogin);
    SetButtons(true);
    // Stays on the page in use and moves to its first box; pages not listed keep the focus where
    // it was.
    TTabSheet* page = PageControl1->ActivePage();
    if (page == tsDados) DBEditRazao->SetFocus();
    else if (page == tsContabilista) DBEditContNome->SetFocus();
    else if (page == tsNFSe) DBEditRps->SetFocus();
    else if (page == tsPromocao) DBEditPromocaoNome->SetFocus();
}

void TCadEmpresaF::tbEmpresaBeforePost(TDataSet*)
{
    // A secret still kept in clear from before is encrypted now.
    for (const QString& column : SecretColumns()) {
        TField* f = tbEmpresa->FieldByName(column);
        const QString stored = f->AsString();
        // Values already encrypted are skipped, since encrypting them a second time would make
        // them unreadable. Empty ones stay as they are.
        if (!stored.isEmpty() && !rvd::IsEncryptedSecret(stored)) f->SetValue(SecretStored(stored));
    }
}

// The chosen certificate file into the store with its typed password; its serial fills the
// field that the fiscal settings keep. A file that does not open keeps the company in edition.
bool TCadEmpresaF::InstallChosenCertificate()
{
    const QString file = EditCaminhoCertificado->Text().trimmed();
    // No file chosen is the usual case and counts as success, so the save goes on with the serial
    // number in the box.
    if (file.isEmpty() || !CompanyLookups::CertificateInstaller()) return true;
    QString serial;
    try {
        serial = CompanyLookups::CertificateInstaller()(file, EditSenhaCertificado->Text());
    } catch (const std::exception& e) {
        // The password is wiped after a failure, but the path stays, so the user only has to type
        // the password again.
        EditSenhaCertificado->SetText(QString());
        InformCompany(QStringLiteral("Certificado não instalado: ") + ErrorText(e));
        PageControl1->SetActivePage(tsNFe);
        EditSenhaCertificado->SetFocus();
        return false;
    }
    // Must happen before GravaIniFiscal runs, which takes the serial from this box; installing
    // later would save the old number.
    EditNumSerie->SetText(serial);
    // Emptied after success, so that the next save does not install the same file again.
    EditCaminhoCertificado->SetText(QString());
    EditSenhaCertificado->SetText(QString());
    return true;
}

void TCadEmpresaF::btnSalvarClick(TObject*)
{
    // The messages and certificate calls below may let events through; saving_ stops a second F4
    // from starting another save inside this one.
    if (!Editing() || saving_) return;
    saving_ = true;
    // Resets the flag on every exit, whether an early return, an exception or the normal end;
    // otherwise one refused save would block the later ones.
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{saving_};
    const QString message = owned_->inserting ? QStringLiteral("Registro Salvo com Sucesso!")
                                              : QStringLiteral("Registro Alterado com Sucesso!");
    // F4 does not move the focus, so the box still being edited has not handed over its text; this
    // makes the bound controls write to the row before it is read.
    dsEmpresa->NotifyUpdateData();
    tbEmpresa->FieldByName(QStringLiteral("ANEXOII_SECAOI_TANELAI"))
        ->SetAsString(RateOfBracket(DBComboBoxFaixa->Text()));
    TField* solidario = tbEmpresa->FieldByName(QStringLiteral("COD_CLIENTESOLIDARIO"));
    // Three cases: a customer picked now is stored, an emptied box clears the code, and a name
    // left as loaded keeps the code already there.
    if (ChosenSolidarityCustomer >= 0) solidario->SetAsInteger(ChosenSolidarityCustomer);
    else if (EditDestinatario->Text().trimmed().isEmpty()) solidario->Clear();
    const int code = tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
    // An invalid C.N.P.J. is refused as a customer's is: every fiscal document would carry it.
    const QString cnpj = tbEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString().trimmed();
    // A C.N.P.J. without digits is accepted, since the field may be left blank; only a filled one
    // that fails the check stops the save.
    if (!FuncoesU::OnlyDigits(cnpj).isEmpty() && !FuncoesU::IsValidCpfCnpj(cnpj)) {
        InformCompany(QStringLiteral("C.N.P.J. Inválido"));
        PageControl1->SetActivePage(tsDados);
        DBEditCnpj->SetFocus();
        return;
    }
    // Placed after the checks and before Post: a refused row installs nothing, and a certificate
    // that fails leaves the row in edition.
    if (!InstallChosenCertificate()) return;
    // With cached updates this writes to memory, not to the database. It also fires
    // tbEmpresaBeforePost, which encrypts any secret still in clear.
    tbEmpresa->Post();
    try {
        SaveWithSettingsFile(
            *dadosF->Dados, dadosF->WorkingFolder(), code, [this](const QString& folder) { GravaIniFiscal(folder); },
            [this] {
                // The company goes before its accounts, so that a new company's row is there when
                // accounts referring to it are applied.
                tbEmpresa->ApplyUpdates();
                tbContas->ApplyUpdates();
            });
    } catch (...) {
        // Nothing was written: the row is edited again, its changes and its accounts' still pending.
        if (tbEmpresa->State() == dsBrowse) tbEmpresa->Edit();
        // Passed on so that the failure is still reported; the lines below, which would drop the
        // pending changes, are not reached.
        throw;
    }
    // Empties the caches only after the whole save has succeeded; until then they hold the changes
    // needed for another try.
    tbEmpresa->CommitUpdates();
    tbContas->CommitUpdates();
    owned_->inserting = false;
    if (!AccountOnlyMode) InformCompany(message);
    SetButtons(false);
    DesabilitaTodos();
}

void TCadEmpresaF::btnCancelarClick(TObject*)
{
    if (!ConfirmCompany(QStringLiteral("Tem certeza que deseja Cancelar?"))) return;
    // Cancel ends the open edition and CancelUpdates then drops what had already been posted to
    // the cache. The accounts are included, even those confirmed in their own dialog.
    tbEmpresa->Cancel();
    tbEmpresa->CancelUpdates();
    tbContas->CancelUpdates();
    owned_->inserting = false;
    SetButtons(false);
    DesabilitaTodos();
    // The settings boxes are not bound to the row, so the table's cancel does not reach them; they
    // are read again from the file.
    RowLoad();
}

void TCadEmpresaF::btnExcluirClick(TObject*)
{
    if (!tbEmpresa->Active() || tbEmpresa->IsEmpty()) return;
    const int code = tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
    // Asked before the confirmation, so the user is not invited to confirm a deletion that will be
    // refused.
    if (CompanyHasDocuments(*dadosF->Dados, code)) {
        InformCompany(QString::fromUtf8(kCompanyHasDocuments));
        return;
    }
    if (!ConfirmCompany(QStringLiteral("Tem certeza que deseja Excluir?"))) return;
    DeleteCompany(*dadosF->Dados, code);
    // The deletion goes to the database directly and not through tbEmpresa, so the table is
    // reopened to lose the deleted row.
    tbEmpresa->Close();
    tbEmpresa->Open();
    tbEmpresa->First();
    RowLoad();
    SetButtons(false);
}

// ---- Accounts ---------------------------------------------------------------------------------

void TCadEmpresaF::tbContasNewRecord(TDataSet* d)
{
    // The key is taken as soon as the account is started, since it is one of the required fields
    // and must be there before the row is posted.
    d->FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))
        ->SetAsInteger(int(dadosF->Dados->GenId(QStringLiteral("GEN_CONTAS_EMPRESAS_ID"))));
    d->FieldByName(QStringLiteral("COD_EMPRESA"))
        ->SetAsInteger(tbEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger());
    d->FieldByName(QStringLiteral("COD_PAIS"))->SetAsInteger(1058);
    // The accountant's state and city of the company row in use.
    TDataSet* company = dadosF->qryEmpresa;
    // With no company row in use, state and city stay empty, and being required they must then be
    // filled in the dialog.
    if (company->Active() && !company->IsEmpty()) {
        d->FieldByName(QStringLiteral("COD_ESTADO"))
            ->SetValue(company->FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->Value());
        d->FieldByName(QStringLiteral("COD_IBGE"))
            ->SetValue(company->FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->Value());
    }
}

// Expects tbContas to be in edit or insert state already. The dialog is given the data source and
// works on that same row.
void TCadEmpresaF::OpenAccountDialog()
{
    TcadContasEmpresaF dialog(this);
    dialog.DBEditAnchor->SetDataSource(dsContas);
    dialog.ShowModal();
    // A row still open here was not posted by the dialog, so it was abandoned; cancelling keeps a
    // half-filled account out of the save.
    if (tbContas->State() == dsEdit || tbContas->State() == dsInsert) tbContas->Cancel();
}

void TCadEmpresaF::mnCadastrarContaClick(TObject*)
{
    if (!Editing()) return;
    tbContas->Append();
    OpenAccountDialog();
}

void TCadEmpresaF::mnAlterarContaClick(TObject*)
{
    if (!Editing() || tbContas->IsEmpty()) return;
    tbContas->Edit();
    OpenAccountDialog();
}

void TCadEmpresaF::mnExcluirContaClick(TObject*)
{
    if (!Editing() || tbContas->IsEmpty()) return;
    if (!ConfirmCompany(QStringLiteral("Tem certeza que deseja Excluir?"))) return;
    // Removed from the cached rows only; the database follows at Salvar, and Cancelar brings the
    // account back.
    tbContas->Delete();
}

// ---- Field rules ------------------------------------------------------------------------------

void TCadEmpresaF::OpenCfopLookup(TDBEdit* edit, bool writeBack)
{
    if (!CompanyLookups::CfopLookup() || !Editing()) return;
    // The last argument names the column that is to receive the chosen code; an empty name asks
    // for a lookup that writes nothing back.
    CompanyLookups::CfopLookup()(edit->Text(), *tbEmpresa, writeBack ? edit->DataField() : QString());
}

void TCadEmpresaF::CfopExit(TDBEdit* edit)
{
    if (loading_ || !Editing() || !edit->Field()) return;
    // The qualified name is needed, because inside the class a plain CfopExit would mean this
    // method and not the rule of the same name.
    switch (cadEmpresaRules::CfopExit(edit->Text())) {
    case TCfopExit::Nothing: return;
    case TCfopExit::OpenLookup: OpenCfopLookup(edit, true); return;
    case TCfopExit::CheckTable: break;
    }
    qryCFOP->Close();
    qryCFOP->ParamByName(QStringLiteral("pCFOP")).SetAsString(CfopCode(edit->Text()));
    qryCFOP->Open();
    const bool known = !qryCFOP->IsEmpty();
    qryCFOP->Close();
    // A code that the CFOP table does not have is erased, so it cannot stay in the row for later
    // use.
    if (!known) edit->Field()->Clear();
}

void TCadEmpresaF::EditDestinatarioKeyPress(TObject*, QChar& Key)
{
    // Characters below 32 are control keys such as Backspace; they pass, which lets the user erase
    // the name.
    if (Key.unicode() < 32 || loading_) return;
    // The key is not in the box yet, so it is added by hand: with "Mar" in the box and "i"
    // pressed, the lookup receives "Mari".
    const QString typed = EditDestinatario->Text() + Key;
    // The character is never typed: the box can take a name only from a chosen customer, so name
    // and code always belong together.
    Key = QChar();
    if (!CompanyLookups::CustomerLookup() || !Editing()) return;
    const CompanyLookups::TCustomerChoice choice = CompanyLookups::CustomerLookup()(typed);
    // A negative code means that nothing was chosen; the former name and code stay.
    if (choice.Code < 0) return;
    ChosenSolidarityCustomer = choice.Code;
    loading_ = true;
    EditDestinatario->SetText(choice.Name);
    EditDestinatario->SetHint(choice.Name);
    loading_ = false;
    SelectNext(EditDestinatario, true, true);
}

void TCadEmpresaF::EditDestinatarioChange(TObject*)
{
    if (loading_ || !EditDestinatario->Text().isEmpty()) return;
    // Only a box emptied by the user gets here. With no code chosen and an empty name,
    // btnSalvarClick clears the customer from the row.
    ChosenSolidarityCustomer = -1;
    EditDestinatario->SetHint(QString());
    if (EditDestinatario->Focused()) SelectNext(EditDestinatario, true, true);
}

// ---- Loyalty points -------------------------------------------------------------------------

void TCadEmpresaF::btnDetectarClick(TObject*)
{
    if (!Editing()) return;
    std::optional<TPointsFirm> firm;
    try {
        // Points the shared remote connection at the loyalty service before it is used;
        // btnCadastrarPontosClick does the same.
        dadosF->ConfigureRemote(QStringLiteral("Pontos"));
        firm = FindPointsFirm(*dadosF->ZConnection1, *dadosF->ZQuery2,
                              tbEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString());
    } catch (const std::exception&) {
        // A failure of any kind ends here before the row is touched, so an existing link survives
        // a lost connection.
        InformCompany(QStringLiteral("Verifique sua conexão com a internet!"));
        return;
    }
    btnCadastrarPontos->SetEnabled(true);
    if (!firm) {
        btnCadastrarPontos->SetCaption(QStringLiteral("Cadastrar"));
        // The service does not know this C.N.P.J., so an id kept from before would point to
        // nothing.
        tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->Clear();
        tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_FANTASIA"))->Clear();
        btnRemoverPontos->SetEnabled(false);
        InformCompany(QStringLiteral("Empresa não cadastrada. Clique em cadastrar!"));
        btnCadastrarPontos->SetFocus();
        return;
    }
    // The caption carries the result to btnCadastrarPontosClick, which updates the firm when it
    // reads this text and registers one otherwise; change both together.
    btnCadastrarPontos->SetCaption(QStringLiteral("Atualizar"));
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->SetAsInteger(firm->Id);
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_FANTASIA"))->SetAsString(firm->Fantasia);
    btnRemoverPontos->SetEnabled(true);
}

void TCadEmpresaF::btnCadastrarPontosClick(TObject*)
{
    if (!Editing()) return;
    // Hands the typed percentage to the row now, because the value is read from the row on the
    // next line.
    DBEditPontosPercentual->UpdateRecord();
    const double percentual = tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_PERCENTUAL"))->AsFloat();
    // Written as a negated comparison so that zero, a negative number and a not-a-number value are
    // all refused; an empty column reads as zero.
    if (!(percentual > 0)) {
        InformCompany(QStringLiteral("Favor informar o % bônus!"));
        DBEditPontosPercentual->SetFocus();
        return;
    }
    const QString fantasia = tbEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString();
    dadosF->ConfigureRemote(QStringLiteral("Pontos"));
    if (btnCadastrarPontos->Caption() == QLatin1String("Atualizar")) {
        UpdatePointsFirm(*dadosF->ZConnection1, *dadosF->ZQuery2,
                         tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->AsInteger(), percentual);
        tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_FANTASIA"))->SetAsString(fantasia);
        btnRemoverPontos->SetEnabled(false);
        // Stays off until the firm is detected again, which keeps the same update or registration
        // from being sent twice in a row.
        btnCadastrarPontos->SetEnabled(false);
        InformCompany(QStringLiteral("Atualizado com sucesso!"));
        return;
    }
    const int id = RegisterPointsFirm(*dadosF->ZConnection1, *dadosF->ZQuery2, fantasia,
                                      tbEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString(), percentual);
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_FANTASIA"))->SetAsString(fantasia);
    // The firm is registered remotely at this point, while its id only waits in the company row
    // and is stored with Salvar.
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->SetAsInteger(id);
    InformCompany(QStringLiteral("Cadastrado com sucesso!"));
    btnRemoverPontos->SetEnabled(true);
    btnCadastrarPontos->SetEnabled(false);
}

void TCadEmpresaF::btnRemoverPontosClick(TObject*)
{
    if (!Editing()) return;
    // Removes the link from this row alone and sends nothing to the loyalty service, so
    // btnDetectarClick can find the firm again.
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_ID"))->Clear();
    tbEmpresa->FieldByName(QStringLiteral("PONTOS_EMPRESA_FANTASIA"))->Clear();
    btnRemoverPontos->SetEnabled(false);
}

namespace cadEmpresaU {
void RegisterScreen()
{
    // The form is a local of the callback: each opening builds a new one, ShowModal holds it until
    // it closes, and its destructor then clears the global pointer.
    PrincipalScreens::Register(QStringLiteral("TCadEmpresaF"), [](TprincipalF&) {
        TCadEmpresaF form;
        form.ShowModal();
    });
}
} // namespace cadEmpresaU
