#pragma once
// "Contratos de Associados": the club's working screen. A holder is found in "Titular:"; his
// people (dependants, relatives or guests), each person's cards and skin screenings, his
// contracts and the selected contract's instalments are listed on one window, chained from the
// people list. The price table of the contracts lies on the bottom tabs. The actions of the
// pop-up menus, the report and receive buttons and the screening search are carried out by other
// units, which register them (cadContratoClubeActions); an action nobody registered stays
// disabled.

#include "core/Funcoes/FuncoesU.h"
#include "leisure/club/cadContratoClubeRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class TFlatEdit;
class TImageList;

// The actions other units carry out on the console (the last one created, cadContratoClubeF).
namespace cadContratoClubeActions {
using TAction = cadContratoClubeRules::TAction;
void Register(TAction action, std::function<void()> handler);
void Unregister(TAction action);
bool Registered(TAction action);
// The handler of a registered action; empty when none.
std::function<void()> Handler(TAction action);
void Reset();
} // namespace cadContratoClubeActions

class TcadContratoClubeF : public TForm {
public:
    // db: the main data module's when null.
    explicit TcadContratoClubeF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadContratoClubeF() override;

    // ---- Public state ------------------------------------------------------------------------
    int CurrentHolder = -1;
    // The holder named by the warning, kept for the jump to him.
    int JumpHolder = -1;
    QString JumpTaxId;
    QString JumpBirthDate;
    cadContratoClubeRules::TScreeningSearch ScreeningSearch;
    cadContratoClubeRules::TView View = cadContratoClubeRules::TView::Dependentes;
    // Fields of the inclusions of people.
    int ChosenPerson = -1;
    int ExistingRow = -1;
    bool GuestInclusion = false;
    bool ChargeAuthorised = false;
    // The filter of "Imprimir Tudo": only the logged-in user's charges.
    bool MyChargesOnly = false;
    // The folder of valorcontrato.ini: the station's working folder when empty.
    QString PriceFolder;
    // Today and now as the lists and colours see them (the system clock when empty).
    std::function<rtl::TDateTime()> Clock;

    // The numeric value of a price field ("FlatEdit17"...), as readers take it.
    rtl::Currency PriceValue(const QString& field) const;
    // The price fields by name.
    std::map<QString, TFlatEdit*> PriceEdits;

    // ---- Components --------------------------------------------------------------------------
    TQuery *qryDependentes, *qryContratos, *qryParcelas, *qryCarteirinha, *qryTriagem;
    TDataSource *dsDependentes, *dsContratos, *dsParcelas, *dsCarteirinha, *dsTriagem;

    TPanel* pnlTitular;
    TEdit* edtTitular; // "Titular:"
    TEdit* edtCPF;     // "CPF:"
    TEdit* edtDtNasc;  // "Dt.Nasc:"
    TEdit* edtIdade;   // "Idade:" ... "anos."
    TLabel* lblAviso;  // "ATENÇÃO: CLIENTE JÁ INFORMADO COMO " kinship " DE "
    TLabel* lblTitularLink;

    TPageControl* PageControl1;
    TTabSheet* tsDependentes; // "Dependentes / Convidados"
    TTabSheet* tsOutras;      // "Outras"
    TCheckBox* chkNaoImprimiu;
    TDBGrid* grdDependentes;
    TButton *btnDependentes, *btnConvidados, *btnParente;
    TPanel* pnlDireita; // the cards and the screenings
    TPanel* pnlCarteirinha;
    TDBGrid* grdCarteirinha;
    TPanel* pnlTriagem;
    TDBGrid* grdTriagem;
    TButton *btnPesquisar, *btnCancelarPesquisa, *btnPainelCarteirinha; // "<<"
    TButton* btnPainelDireito;                                          // ">>"
    TDBMemo* memObservacao;
    TDBGrid* grdContratos;
    TDBGrid* grdParcelas;
    TPanel* pnlContratos;
    TPanel* pnlFinanceiro;
    // The covers of the sections the user may not see.
    TPanel *capaContratos, *capaFinanceiro, *capaTriagem, *capaCarteirinha;

    TPageControl* pcPrecos;
    TButton *btnRelCarteirinhas, *btnRelTriagem, *btnRelBloqueados, *btnRelClientes;
    TButton *btnReceberUsuario, *btnReceberCliente;
    // The colours the receive buttons were painted with from the user's RECEBER right.
    FuncoesU::TFlatButtonColors ReceberUsuarioColors, ReceberClienteColors;

    TPopupMenu *pmDependentes, *pmContratos, *pmParcelas, *pmTriagem, *pmCarteirinha;
    // Each item and the action it starts.
    std::map<TMenuItem*, cadContratoClubeRules::TAction> MenuActions;
    TMenuItem* MenuItem(cadContratoClubeRules::TAction action) const;
    TImageList* ImageList1; // 0: "Retirada", 1: "Receber"

    // ---- Handlers ----------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void edtTitularChange(TObject* Sender);
    void lblTitularLinkClick(TObject* Sender);
    void qryDependentesBeforeOpen(TDataSet* DataSet);
    void qryDependentesAfterOpen(TDataSet* DataSet);
    void qryDependentesAfterScroll(TDataSet* DataSet);
    void qryContratosAfterOpen(TDataSet* DataSet);
    void qryContratosAfterScroll(TDataSet* DataSet);
    void ViewClick(cadContratoClubeRules::TView view);
    void chkNaoImprimiuClick(TObject* Sender);
    void CoverClick(TPanel* cover);
    void btnPesquisarClick(TObject* Sender);
    void btnCancelarPesquisaClick(TObject* Sender);
    void btnPainelDireitoClick(TObject* Sender);
    void btnPainelCarteirinhaClick(TObject* Sender);
    // Enables every item of the pop-up menus, the double clicks and the buttons from the lists.
    void UpdateMenus();
    cadContratoClubeRules::TMenuState MenuState() const;

    // What the club's dialogs take from the console: the current person and his membership row,
    // the current screening, card and contract, and the people a new contract counts (the selected
    // rows when two or more are selected, else the current one).
    struct TCurrentRows {
        int Member = 0;
        int MemberRow = 0;
        int ExamKey = 0;
        int CardKey = 0;
        int ContractKey = 0;
        rtl::TDateTime ContractDue = 0;
        std::vector<std::optional<rtl::TDateTime>> CountedBirths;
        QStringList CountedNames;
        QList<int> SelectedExams; // the selected screenings and the current one
        QString MemberName;
    };
    TCurrentRows CurrentRows();
    // Selects every row of the people list.
    void SelectAllMembers();
    // Moves the contracts list to its first row, the newest contract.
    void SelectNewestContract();
    // The fee of "Outros" captioned so ("Triagem:", "Carteirinha:", "Parente:").
    rtl::Currency FeeValue(const QString& caption) const;
    // The prices of a tab for 1 to 5 people.
    std::array<rtl::Currency, 5> TabPrices(const QString& tab) const;

    // Yes when the logged-in user holds the right, else after a supervisor's password.
    bool AutorizaAcesso(const QString& column);
    // The "Senha master" box and the check of the typed password ("SENHA INVÁLIDA!" when wrong);
    // the database step is filed under `site`.
    bool SupervisorPassword(int site);
    // An upper-case input box of the console; true when confirmed, `value` then holds the answer.
    bool AskUpper(const QString& caption, const QString& prompt, QString& value);
    // The right to receive: the user's RECEBER, else the supervisor keypad ("CONTAS A RECEBER").
    bool MayReceive();
    // Today and now as the console sees them.
    rtl::TDateTime Now() const { return Today(); }

    // The database step of a site: its failure goes to the club's error file and the next step runs.
    bool Guarded(int site, const std::function<void()>& step);
    // Shows the failure of an action that writes ("what" failed, then its cause); true when it
    // succeeded.
    bool ReportAction(const cadContratoClubeRules::TActionResult& result, const QString& what);

    // Closes the five lists.
    void CloseLists();
    // Opens the people list (which opens the contracts and, for the selected person, the cards and
    // the screenings).
    void OpenMembers(int site);
    void OpenScreening(int site);
    void OpenCards(int site);
    // The cover of each section and its right.
    struct TCover {
        TPanel* Cover;
        QString Right;
    };
    std::vector<TCover> Covers() const;

private:
    void BuildHolderBar();
    void BuildMembersPage();
    void BuildOtherPage();
    void BuildBottomBar();
    void BuildMenus();
    void BuildQueries();
    void DrawMembers(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DrawCards(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DrawScreening(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DrawContracts(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void DrawInstalments(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    void ShowHolderData(const QString& taxId, const QString& birthDate);
    void LoadPrices();
    void RunAction(cadContratoClubeRules::TAction action);
    rtl::TDateTime Today() const;

    TDatabase* db_;
    bool searching_ = false; // the holder field is being set in code: no search
};

extern TcadContratoClubeF* cadContratoClubeF;

namespace cadContratoClubeScreens {
// Registers the console with the main window ("Contratos").
void RegisterScreens();
} // namespace cadContratoClubeScreens

namespace cadContratoClubePessoas {
// Registers the console's actions on people (the inclusions, kinship, customer form, removal, free
// day) and every "Receber" of the console.
void RegisterActions();
// VerificaCadastro: the person's existing row into ExistingRow, and a supervisor for a guest who
// came before today; 0, or -2 when the inclusion stops.
int VerificaCadastro(TcadContratoClubeF& console, int person);
} // namespace cadContratoClubePessoas

namespace cadContratoClubeValesScreens {
// Registers the vouchers of the console and the verified mark of a contract.
void RegisterActions();
} // namespace cadContratoClubeValesScreens

namespace cadContratoClubeTituloScreens {
// Registers the title transfer, the refund of credit, the entries registered by hand, the members'
// tickets and the two receive buttons.
void RegisterActions();
// Opens the cash drawer (the main window's drawer timer unless a test replaces it).
std::function<void()>& OpenDrawer();
} // namespace cadContratoClubeTituloScreens
