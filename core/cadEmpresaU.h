#pragma once
// The company settings screen "Cadastro da Empresa": creates, edits and deletes EMPRESA rows,
// their bank accounts, the company's fiscal settings file and its registration in the remote
// loyalty points database. In account-only mode it adds one bank account and closes by itself.

#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCadEmpresaF : public TForm {
public:
    explicit TCadEmpresaF(QWidget* owner = nullptr);
    ~TCadEmpresaF() override;

    // Set by the caller before showing: add one bank account and close.
    bool AccountOnlyMode = false;
    // The customer picked in "Destinatário:" since the row was shown; -1 for none.
    int ChosenSolidarityCustomer = -1;

    // ---- Buttons ---------------------------------------------------------------------------
    TButton* btnCadastrar; // "F2 - Cadastrar"
    TButton* btnAlterar;   // "F3 - Alterar"
    TButton* btnSalvar;    // "F4 - Salvar"
    TButton* btnCancelar;  // "F5 - Cancelar"
    TButton* btnExcluir;   // "F6 - Excluir"
    TButton* btnPrimeiro;  // "<<"
    TButton* btnAnterior;  // "<"
    TButton* btnProximo;   // ">"
    TButton* btnUltimo;    // ">>"

    // ---- Tabs ------------------------------------------------------------------------------
    TPageControl* PageControl1;
    TTabSheet* tsDados;        // "Dados Cadastrais"
    TTabSheet* tsContas;       // "Contas Bancárias"
    TTabSheet* tsContabilista; // "Contabilista"
    TTabSheet* tsPreferencias; // "Preferências"
    TTabSheet* tsNFe;          // "NF-e"
    TTabSheet* tsNFSe;         // "NFS-e"
    TTabSheet* tsPromocao;     // "Promoção / Troco Solidário"
    TTabSheet* tsPosto;        // "Posto"
    TTabSheet* tsWeb;          // "Web"
    TTabSheet* tsPontos;       // "Pontos"
    TTabSheet* tsImagens;      // "Imagens"
    TPageControl* PageControlImagens;

    // ---- Controls with rules of their own ----------------------------------------------------
    TDBEdit* DBEditCodigo;
    TDBEdit* DBEditRazao; // "Razão Social*"
    TDBEdit* DBEditEndereco;
    TDBEdit* DBEditCnpj;          // "C.N.P.J."
    TDBEdit* DBEditCnae;          // "CNAE"
    TDBText* DBTextCnae;          // its description
    TDBComboBox* DBComboBoxFaixa; // "Estimativa ICMS (Anexo II Seção I Tabela1)"
    TDBEdit* DBEditIcmsSt;        // "%ICMSST": follows the bracket
    TDBEdit* DBEditContNome;      // accountant "Nome"
    TDBEdit* DBEditContCpf;
    TDBEdit* DBEditContCnpj;
    TDBLookupComboBox* DBLookupContEstado;
    TDBLookupComboBox* DBLookupContCidade;
    // "Cidade" of the company's address: a municipality of its state, whose code the fiscal
    // documents carry (the text of the name goes with it).
    TDBLookupComboBox* DBLookupCidade;
    TDBRadioGroup* DBRadioGroupRamo; // " Ramo de Atividade "
    TDBRadioGroup* DBRadioGroupMesa; // service identification
    TDBCheckBox* DBCheckBoxCupomFiscal;
    TDBCheckBox* DBCheckBoxMiniCupom;
    TGroupBox* GroupBoxHotel; // " Hotel "
    TDBEdit* DBEditHrVencDiaria;
    TDBEdit* DBEditLimiteDiaria;
    TGroupBox* GroupBoxCacambas; // " Locação de Caçambas "
    TDBEdit* DBEditVagas;        // "Vagas:"
    TButton* btnLogoMesa;        // "..." of "Caminho da imagem da mesa"
    TButton* btnSampleTable;     // the sample table button
    TDBEdit* DBEditRps;          // "Nº. RPS:"
    TButton* btnCertificadoNfse;
    TButton* btnLogoEmpresaNfse;
    TButton* btnLogoPrefeitura;
    TImage* ImageLogoEmpresaNfse;
    TImage* ImageLogoPrefeitura;
    TDBEdit* DBEditPromocaoNome;
    TEdit* EditDestinatario; // "Destinatário:"
    TDBEdit* DBEditSolidarioInicio;
    TDBEdit* DBEditSolidarioFim;
    TDBEdit* DBEditCapacidade;
    TDBEdit* DBEditPostoCpf;
    // The NF-e tab's settings-file fields.
    TGroupBox* GroupBoxCertificado;
    TLabel* LabelCertificado;
    TEdit* EditCaminhoCertificado;
    TButton* btnCaminhoCertificado;
    TLabel* LabelSenhaCertificado;
    TEdit* EditSenhaCertificado;
    TEdit* EditNumSerie; // "Número de Série"
    TButton* btnNumSerie;
    TRadioGroup* RadioGroupAmbiente; // " Selecione o Ambiente da NFE "
    TEdit* EditSmtp;
    TEdit* EditPorta;
    TEdit* EditUsuario;
    TEdit* EditSenha;
    TEdit* EditAssunto;
    TMemo* MemoMensagem;
    TCheckBox* CheckBoxSsl; // " SMTP exige conexão segura"
    TEdit* EditToken;       // "CSC do Token para NFC-e"
    TEdit* EditIdToken;     // "ID Token"
    // "Pontos".
    TButton* btnDetectar;
    TButton* btnCadastrarPontos; // "Cadastrar" / "Atualizar"
    TButton* btnRemoverPontos;
    TDBEdit* DBEditPontosFantasia;   // "Empresa na Web"
    TDBEdit* DBEditPontosPercentual; // "% Bônus"
    // "Imagens": the eight pages' path fields, "..." buttons and previews, in page order.
    std::vector<TEdit*> ImagePaths;
    std::vector<TButton*> ImageButtons;
    std::vector<TImage*> ImagePreviews;
    // "Contas Bancárias".
    TDBGrid* DBGridContas;
    TPopupMenu* PopupMenuContas;
    TMenuItem* mnCadastrarConta; // "&Cadastrar Conta"
    TMenuItem* mnAlterarConta;   // "&Alterar Cadastro"
    TMenuItem* mnExcluirConta;   // "&Excluir Conta"
    TTimer* TimerFechar;         // account-only mode: closes 100 ms after the save

    // ---- Datasets --------------------------------------------------------------------------
    TTable* tbEmpresa;
    TDataSource* dsEmpresa;
    TTable* tbContas;
    TDataSource* dsContas;
    TQuery* qryBancos;
    TQuery* qryCFOP; // :pCFOP
    TQuery* qryEstados;
    TQuery* qryMunicipios; // :pEstado
    TQuery* qryCidades;    // :pUF, the municipalities of the company's state
    TTable* tbCnae;
    TQuery* qryCliente; // :pCliente

    // The data control of a column (nullptr when the screen has none).
    TControl* FieldControl(const QString& column) const;

    // ---- Routines and handlers -------------------------------------------------------------
    void HabilitaTodos();
    void DesabilitaTodos();
    void CarregaIniFiscal();
    void GravaIniFiscal(const QString& folder);
    bool InstallChosenCertificate();
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnCadastrarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnDetectarClick(TObject* Sender);
    void btnCadastrarPontosClick(TObject* Sender);
    void btnRemoverPontosClick(TObject* Sender);
    void mnCadastrarContaClick(TObject* Sender);
    void mnAlterarContaClick(TObject* Sender);
    void mnExcluirContaClick(TObject* Sender);
    void dsEmpresaStateChange(TDataSource* Sender);
    void tbEmpresaAfterScroll(TDataSet* DataSet);
    void tbEmpresaBeforePost(TDataSet* DataSet);
    void tbContasNewRecord(TDataSet* DataSet);
    void CfopExit(TDBEdit* edit);
    void EditDestinatarioKeyPress(TObject* Sender, QChar& Key);
    void EditDestinatarioChange(TObject* Sender);

private:
    void BuildTabs();
    void BuildDados();
    void BuildContas();
    void BuildContabilista();
    void BuildPreferencias();
    void BuildNFe();
    void BuildNFSe();
    void BuildPromocao();
    void BuildPosto();
    void BuildWeb();
    void BuildPontos();
    void BuildImagens();
    void Wire();
    void WireFieldRules();
    void SetButtons(bool editing);
    void RowLoad();
    void ShowImages();
    void OpenAccountDialog();
    void PositionButtons();
    void OpenCfopLookup(TDBEdit* edit, bool writeBack);
    void ChooseImage(int page);
    bool Editing() const;

    // Helpers that place a labelled control and record it under its column.
    TDBEdit* Edit(QWidget* parent, const QString& column, const QString& caption, int left, int top, int width,
                  const QString& mask = QString());
    TDBCheckBox* Check(QWidget* parent, const QString& column, const QString& caption, int left, int top,
                       int width = 260);
    TDBComboBox* Combo(QWidget* parent, const QString& column, const QString& caption, const QStringList& items,
                       int left, int top, int width);
    TDBMemo* Memo(QWidget* parent, const QString& column, const QString& caption, int left, int top, int width,
                  int height);
    TLabel* Caption(QWidget* parent, const QString& caption, int left, int top, int width = 260);

    std::map<QString, TControl*> fields_;
    std::vector<TControl*> inputs_;   // every input that follows the state
    std::vector<TDBComboBox*> lists_; // lists whose text turns grey in browse state
    std::vector<TDBEdit*> cfopEdits_; // every CFOP and CST field
    bool loading_ = false;
    bool accountCreated_ = false;
    bool saving_ = false;
    struct Owned;
    std::unique_ptr<Owned> owned_;
};

extern TCadEmpresaF* CadEmpresaF;

namespace cadEmpresaU {
// Registers the screen for "&A - Dados da Empresa" on the main window.
void RegisterScreen();
} // namespace cadEmpresaU

// Screens of other folders that the company screen and its account dialog open, registered by
// the folder that builds them; while one is not registered, the control that opens it stays
// disabled (or does nothing).
namespace CompanyLookups {
// Customer lookup "Busca Clientes": the typed text in; the chosen customer's code (-1 when none)
// and name out.
struct TCustomerChoice {
    int Code = -1;
    QString Name;
};
std::function<TCustomerChoice(const QString& typed)>& CustomerLookup();
// CFOP lookup: its search text and the company row's column it writes the chosen code into
// (empty: a lookup for reference that writes nothing).
std::function<void(const QString& search, TDataSet& company, const QString& column)>& CfopLookup();
// CNAE lookup in company mode (TdadosF::UseFiscalCnae set while it is shown); writes nothing.
std::function<void(const QString& search)>& CnaeLookup();
// The certificate of the store picked by the fiscal component, the password given opening the
// store's files that keep none of their own; empty when none was picked.
std::function<QString(const QString& password)>& CertificatePicker();
// A PKCS#12 file and its password, as the user chose and typed them, put into the certificate
// store; the certificate's serial out. Raises with the reason when the file does not open.
std::function<QString(const QString& file, const QString& password)>& CertificateInstaller();
void Reset();
} // namespace CompanyLookups
