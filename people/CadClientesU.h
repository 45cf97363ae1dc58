#pragma once
// The customer registration screen "Clientes / Fornecedores": one CLIENTES row at a time, its
// return modes for the screens that register a customer on the way, the main tab "Dados
// Cadastrais" with its searches and field rules, save, cancel, delete or inactivate.

#include "catalog/WebCamU.h"
#include "people/CadClientesRules.h"
#include "platform/vcl/Forms.h"

#include <QHash>
#include <QList>

#include <array>
#include <functional>

class TFlatEdit;
class TrelFichaClienteF;

class TCadClientesF : public TForm, public TWebCamTarget {
public:
    // db: the database to edit; the main data module's when null.
    explicit TCadClientesF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadClientesF() override;

    // ---- Inputs ---------------------------------------------------------------------------
    bool SupplierMode = false;
    bool CarrierMode = false;
    bool ReturnMode = false;
    bool FromLookupMode = false;
    QString InitialName;
    // The supplier XML import's "F12": the prefill is a document's emitter (kind by the tax id's
    // length, digits only in phone and CEP, supplier and not customer) with PrefillFantasia.
    bool XmlSupplierMode = false;
    QString PrefillFantasia;
    // name, CPF/CNPJ, mobile, phone, RG/IE, UF, municipality, CEP, street, number,
    // neighbourhood, complement, e-mail
    std::array<QString, 13> PrefillData;
    bool FocusDocument = false, FocusAddress = false, FocusNeighbourhood = false, FocusPostalCode = false;
    // Without a data module (tests): the values it would give.
    int CustomerToEdit = 0;
    QString UserLogin;
    int UserCode = 0;
    bool UserIsSupervisor = false;

    // ---- Results --------------------------------------------------------------------------
    int SavedCode = 0;
    QString SavedName;
    bool OutOfState = false;
    int SavedCustomerCode = -1; // also written to the data module in return mode
    QString SavedCustomerName;

    bool InReturnMode() const { return SupplierMode || CarrierMode || ReturnMode || FromLookupMode; }
    // The registry shown to add a customer its caller takes (return mode): the code of the one
    // stored, -1 when none was.
    static int AddForCaller(TDatabase* db);

    // ---- Datasets -------------------------------------------------------------------------
    TTable* tbClientes;
    TDataSource* dsClientes;
    TQuery *qryPaises, *qryEstados, *qryMunicipios, *qryDepartamentos, *qryGrupos, *qryParentesco;
    TDataSource *dsPaises, *dsEstados, *dsMunicipios, *dsDepartamentos, *dsGrupos, *dsParentesco;
    TQuery* qryBusca; // the name panel
    TDataSource* dsBusca;
    TQuery* qryEndereco; // the blocked-address search
    TDataSource* dsEndereco;

    // ---- Controls -------------------------------------------------------------------------
    TPageControl* PageControl1;
    TTabSheet* tsDados; // "Dados Cadastrais"
    TDBEdit* edCodigo;
    TDBEdit* edNome;
    TLabel* lblNome;
    TDBComboBox* cbPessoa;
    TDBEdit* edFantasia;
    TLabel* lblFantasia;
    TDBEdit* edCpfCnpj;
    TLabel* lblCpfCnpj;
    TDBEdit* edRgIe;
    TLabel* lblRgIe;
    TDBEdit* edDtNascimento;
    TLabel* lblDtNascimento;
    TDBCheckBox *chkCliente, *chkFornecedor, *chkAdmCartao, *chkTransportadora, *chkProdutor;
    TDBLookupComboBox *cbPais, *cbEstado, *cbCidade;
    TLabel *lblEstado, *lblCidade;
    TDBEdit* edUfLivre;
    TDBEdit *edEndereco, *edNumero, *edComplemento, *edBairroSem, *edCep, *edEmail, *edPrestadora, *edCnae;
    TEdit* edBairroBusca;   // "Bairro Com cadastro"
    TButton* btnNovoBairro; // "NOVO": the neighbourhood register
    TDBGrid* gridBairro;
    TQuery* qryBairro;
    TDataSource* dsBairro;
    TEdit *edTelefone, *edCelular;
    TPanel *pnlBloqTelefone, *pnlBloqCelular; // "Bloqueado"
    TDBComboBox* cbStatus;
    TDBLookupComboBox *cbDepartamento, *cbGrupo, *cbParentesco;
    TDBEdit *edRenda, *edLimite, *edPercLimite, *edDescMax;
    TDBEdit *edCartao, *edVencCartao, *edComanda;
    TEdit* edSenhaCartao;     // "Senha:", never shown nor logged
    TDBCheckBox* chkBloquear; // "&Bloquear vendas"
    TDBEdit* edMotivoBloq;
    TDBMemo* mmObs;
    TLabel* lblRestantes;
    TListBox* lbEndereco;
    TDBImage* imgFoto;
    TButton *btnCapturar, *btnExcluirFoto, *btnAmpliar, *btnCarregar;
    TButton *btnDigitais, *btnImportar; // "Cadastrar digitais", "&Importar"
    // Fingerprints: "Listar Digitais", the shown customer's templates (user hidden, finger,
    // sample), "Remover digitais" and the hidden list of every template.
    TButton *btnListarDigitais, *btnRemoverDigitais;
    TStringGrid *gridDigitais, *gridTodasDigitais;
    // Club variant: "Digital Cadastrada:" over CLI_BIOMETRIA and "Cadastrar" on the access device.
    TLabel* lblBiometria;
    TDBCheckBox* chkBiometria;
    TButton* btnCadastrarCatraca;
    TDBComboBox* cbTipoPgto; // "Tipo Pgto": CLI_TIPOCOBRANCA
    TLabel* lblRgProdutor;   // "R.G. Produtor Rural"
    TDBEdit* edRgProdutor;   // RG_PRODUTOR, open only for a rural producer
    // Club variant's "F9 - Imp. Ficha": the contract is given to this instead of the preview
    // when set (tests); true when it was shown.
    std::function<bool(TrelFichaClienteF&)> ShowContract;
    TEdit* edVendedor;                                               // "Vendedor que o atende"
    TEdit* edConvenio;                                               // "Convênio/Responsável/Ttular"
    TButton *btnNovoGrupo, *btnNovoParentesco, *btnNovoDepartamento; // "NOVO"
    TPanel* pnlBusca;                                                // live name search
    TComboBox* cbFiltro;
    TDBGrid* gridBusca;
    TTimer* Timer1;
    TButton *btnNovo, *btnAlterar, *btnSalvar, *btnCancelar, *btnExcluir, *btnPesquisar, *btnFrota, *btnSair;

    // ---- Handlers -------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender); // the customer search console
    void edNomeEnter(TObject* Sender);
    void edNomeExit(TObject* Sender);
    void edNomeKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void gridBuscaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edCodigoExit(TObject* Sender);
    void edCpfCnpjExit(TObject* Sender);
    void cbPessoaChange(TObject* Sender);
    void RoleClick(TObject* Sender);
    void cbCidadeExit(TObject* Sender);
    void edCelularExit(TObject* Sender);
    void edLimiteExit(TObject* Sender);
    void edPercLimiteExit(TObject* Sender);
    void edRendaExit(TObject* Sender);
    void edVencCartaoExit(TObject* Sender);
    void edBairroBuscaExit(TObject* Sender);
    void edEnderecoChange(TObject* Sender);
    void chkBloquearEnter(TObject* Sender);
    void pnlBloqClick(TObject* Sender);
    void btnExcluirFotoClick(TObject* Sender);
    void btnCapturarClick(TObject* Sender);
    // The webcam's picture into CLI_FOTO; a browsed row is saved at once.
    void WebCamPicture(const QImage& picture) override;
    void btnAmpliarClick(TObject* Sender);
    void btnCarregarClick(TObject* Sender);
    void edVendedorChange(TObject* Sender);
    void edConvenioChange(TObject* Sender);
    void edCnaeSearch(TObject* Sender);
    void Label131Click(TObject* Sender);           // "&Importar": the CNPJ web lookup
    void Label71DigitalClick(TObject* Sender);     // "Listar Digitais"
    void Label69DigitalClick(TObject* Sender);     // "Cadastrar digitais"
    void FlatButton2DigitalClick(TObject* Sender); // "Remover digitais"
    void FlatButton8Click(TObject* Sender);        // club variant: "Cadastrar" on the access device

    // The folder of the fingerprint files: the station's shared data folder, where the point of
    // sale reads them (ClientesDigitais::StationIndexFolder); empty when there is none.
    QString FingerprintFolder;
    // Certificate authorities the CNPJ service is checked against; empty: the system's.
    QString CnpjCaBundle;
    // The CNPJ service's address (a setting; "&Importar" is off while it is empty).
    QString CnpjServiceAddress() const { return cnpjAddress_; }

    // ---- The other tabs and the side buttons ------------------------------------------------
    TTabSheet *tsHistorico, *tsComplementar, *tsCredito, *tsDependentes, *tsContas, *tsLicencas, *tsCombinado,
        *tsPrecos;
    // "Histórico": the note being typed, the notes list and the document copies.
    TComboBox* cbOcorrencia;                 // "Ocorrência:"
    TMaskEdit *edHistData, *edHistProxData;  // "Data:", "Próx. Data:"
    TMemo* mmHistDescricao;                  // "Descrição"
    TButton *btnHistIncluir, *btnHistSalvar; // "&Incluir" / "&Cancelar", "&Salvar"
    TStringGrid* gridHistorico;
    TPopupMenu* pmHistorico; // "Excluir"
    TDBCheckBox *chkCp3x4, *chkCpRg, *chkCpCpf, *chkCpEscolar, *chkCpResidencia, *chkCpEleitor, *chkCpNascimento;
    // "Informações Complementares"
    TDBEdit* edEndCobranca;
    TDBComboBox *cbEstadoCivil, *cbUfEmpresarial, *cbUfNatal;
    TDBEdit* edConjugueNasc;
    // "Crédito do Cliente"
    TDBEdit *edCredito, *edCreditoPagar;
    TDBCheckBox* chkCreditoPosterior; // "Válido p/ Próxima locação"
    // "Dependetes"
    TQuery* qryDependentes;
    TDataSource* dsDependentes;
    TDBGrid* gridDependentes;
    // "Contas Bancárias": the customer's accounts, held in memory until the customer's save.
    TTable* tbContas; // cached: the changes wait for the customer's save
    TDataSource* dsContas;
    TDBGrid* gridContas;
    TPopupMenu* pmContas; // "&Cadastrar Conta", "&Alterar Cadastro", "&Excluir Conta"
    // "Controle venc. licença"
    TQuery *qryLicencas, *qryLicencaItens;
    TDataSource *dsLicencas, *dsLicencaItens;
    TDBGrid *gridLicencas, *gridLicencaItens;
    TButton* btnAddLicenca;
    // "Combinado"
    TDBComboBox *cbFormaPgto1, *cbDias1, *cbFormaPgto2, *cbDias2, *cbDiaVenc, *cbTamMensal, *cbTamCombinado;
    TDBEdit *edVlMensal, *edVlCombinado, *edMaxTroca, *edMesesContrato, *edNrContrato;
    TDBCheckBox* chkCobrarDiaria; // "Não cobrar diária:"
    TButton *btnGerarParcelas, *btnRemoverParcelas;
    TQuery* qryParcelas;
    TDataSource* dsParcelas;
    TDBGrid* gridParcelas;
    // "Preço combinado"
    TEdit* edProdutoPreco;      // "Produto:"
    TFlatEdit* edValorPreco;    // "Valor:"
    TButton* btnAdicionarPreco; // "Adicionar"
    TQuery* qryPrecos;
    TDataSource* dsPrecos;
    TDBGrid* gridPrecos;
    TPopupMenu* pmPrecos; // "Excluir"
    int ChosenProduct = -1;
    // Side buttons and the notes cover.
    TButton *btnImpFicha, *btnCriacao, *btnSocios, *btnReceber, *btnSaldo, *btnCompras, *btnSintegra;
    TPanel* pnlObs;
    TButton* btnVisualizarObs; // "Visualizar Observação"

    void PageControl1Change(TObject* Sender);
    void btnHistIncluirClick(TObject* Sender);
    void btnHistSalvarClick(TObject* Sender);
    void HistoricoExcluirClick(TObject* Sender);
    void DocumentCopyClick(TObject* Sender);
    void CadastrarContaClick(TObject* Sender);
    void AlterarContaClick(TObject* Sender);
    void ExcluirContaClick(TObject* Sender);
    void btnAddLicencaClick(TObject* Sender);
    void btnGerarParcelasClick(TObject* Sender);
    void btnRemoverParcelasClick(TObject* Sender);
    void edProdutoPrecoChange(TObject* Sender);
    void btnAdicionarPrecoClick(TObject* Sender);
    void PrecosExcluirClick(TObject* Sender);
    void btnImpFichaClick(TObject* Sender);
    void btnCriacaoClick(TObject* Sender);
    void btnSociosClick(TObject* Sender);
    void btnSaldoClick(TObject* Sender);
    void btnReceberClick(TObject* Sender);
    void btnSintegraClick(TObject* Sender);
    void btnVisualizarObsClick(TObject* Sender);
    // Fills the payment-method and day lists from CAD_PGTO.
    void FillPaymentLists();
    // Called before each contract instalment is written (tests).
    std::function<void(int instalment)> BeforeInstalmentRow;

    // The instalment dialog "Data": true with the typed text, false on Cancel (tests replace it).
    std::function<bool(const QString& prompt, QString& value)> AskDate;
    // The notes held for the save: the stored ones with their deletions, the stored-to-be and
    // the pending one.
    QList<CadClientesRules::THeldNote> HeldNotes() const;
    bool NotePending() const { return notePending_; }
    // The accounts' changes held for the save.
    QList<CadClientesRules::THeldAccount> HeldAccounts();
    // The registration sheet's values: what the screen shows for each column.
    QHash<QString, QString> SheetValues() const;

    // Puts a JPEG file into the photo (the load-from-file button asks for the name).
    bool LoadPhotoFromFile(const QString& path);
    TDatabase* Database() const { return db_; }
    // Opens a customer in change state.
    void OpenForChange(int code);

private:
    void CreateExtras();
    void WireExtras();
    void ApplyVariants();
    void ApplyExtrasState();
    void PrintClubContract();
    void WireFieldKeys();
    void ApplyLineOfBusiness();
    void ListFingerprints();
    void RemoveFingerprints(int code);
    void ApplyPhotoFolder(const QString& source);
    bool PhotoNeedsEdit();
    void CreateTabs();
    void WireTabs();
    void LoadHeldRows();
    void StartNote();
    CadClientesRules::THeldNote PendingNote() const;
    void ShowNotes();
    void RefreshDependants();
    void RefreshPermits();
    void RefreshInstalments();
    void RefreshPrices();
    void ApplyNotesCover();
    void ApplyTabStates();
    bool SaveSilently();
    void CreateControls();
    void Wire();
    void StartNew();
    void NewRowDefaults();
    void ApplyPrefill();
    void FilterTo(int code);
    void EnterChange();
    void StateChanged();
    void ApplyPersonKind();
    void ApplyCountry();
    void ListMunicipalities();
    void ApplyStatusColours();
    void ApplyPhonePrivacy();
    void UpdateButtons();
    void Finish(const CadClientesRules::TSaveResult& result);
    void RunNameSearch();
    void RunNeighbourhoodSearch();
    bool Editing() const;
    int CurrentCode() const;

    TDatabase* db_;
    int codeAtStart_ = 0;
    bool hadNoCard_ = true;
    int chosenNeighbourhood_ = -1;
    int chosenEmployee_ = -1;
    bool phonesGranted_ = false;
    bool openedForEdit_ = false;
    bool prefillPending_ = true;
    bool rolesBusy_ = false;
    bool searchBusy_ = false;
    QString limitAtEnter_, percentAtEnter_;
    QString companyState_, companyStateName_, companyIbge_, companyCep_, lineOfBusiness_;
    QString listedState_; // the state whose municipalities the city list holds
    int defaultConsumer_ = 0;

    // Held notes: stored and stored-to-be ones, the pending one in the entry fields.
    QList<CadClientesRules::THeldNote> notes_;
    bool notePending_ = false;
    double noteDate_ = 0;
    // Held accounts: the codes changed and deleted in the list since the customer became current.
    QList<int> accountsAdded_, accountsChanged_, accountsDeleted_;
    int accountsCustomer_ = -1; // the customer whose accounts tbContas lists
    TQuery* qryBancosContas_ = nullptr;
    bool keepTypedCase_ = false;
    bool silentSave_ = false;
    bool saveFailed_ = false;
    QString sintegraAddress_;
    QString cnpjAddress_;
    bool club_ = false; // the club variant, as the show found it
};

extern TCadClientesF* CadClientesF;
