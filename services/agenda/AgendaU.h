#pragma once
// "Agenda de Compromissos": the appointments of one professional on one date in 96 quarter-hour
// slots, painted from the database (AgendaRules), with the editing panel that books, changes and
// deletes the appointment of a clicked slot.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "services/agenda/AgendaRules.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFlatEdit;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TShape;
class TSpinEdit;

class TAgendaF : public TForm {
public:
    explicit TAgendaF(QWidget* owner, TDatabase* db = nullptr);
    ~TAgendaF() override;

    // ---- Left: the calendar's place, the chooser and the agenda's other commands -----------
    TPanel* pnlCalendario;
    TButton* btnAnterior; // "<"
    TComboBox* cbMes;     // "JANEIRO" to "DEZEMBRO"
    TButton* btnProximo;  // ">"
    TSpinEdit* edtAno;
    std::array<TLabel*, 7> semana{}; // "DOM" to "SAB"
    std::array<TButton*, AgendaRules::kDays> btnDia{};
    std::array<TPanel*, AgendaRules::kDays> tot{};
    std::array<TLabel*, AgendaRules::kDays> lbTot{};
    QWidget* Moldura; // the red frame of the selected day
    // The moons: the panel over the day, its day number, the disc, the shadow and the name.
    std::array<TPanel*, AgendaRules::kDays> pnlLua{};
    std::array<TLabel*, AgendaRules::kDays> lblLuaDia{};
    std::array<TShape*, AgendaRules::kDays> shpLua{};
    std::array<TShape*, AgendaRules::kDays> shpSombra{};
    std::array<TLabel*, AgendaRules::kDays> lblLua{};
    TPanel* pnlSelecione; // "Favor selecionar um Profissional!" until a professional is chosen
    TLabel* lblSelecione;
    TImage* imgSeta;
    TLabel* lblProfissional; // "Profissional / Funcionário"
    TComboBox* FlatComboBox2;
    TLabel* lblJuntoCom; // "JUNTO COM " and the partner's name
    TLabel* lblIrHoje;   // "Ir p/ Hoje"
    TLabel* lblFaseLua;  // "F3 - VER FASE DA LUA"
    TButton* btnImprimirAgenda;
    TButton* btnAgendaCompleta;
    TButton* btnHistAgendamento;
    TButton* btnConsultarDebito;
    TButton* btnTermoSalao;
    TButton* btnTermoQuiosque;

    // ---- Right: the day grid over the editing panel -----------------------------------------
    TScrollBox* ScrollBox1;
    std::array<TButton*, AgendaRules::kSlots> h{};  // h1..h96
    std::array<TLabel*, AgendaRules::kSlots> n{};   // n1..n96
    std::array<TShape*, AgendaRules::kSlots> deb{}; // deb1..deb96
    std::array<TShape*, AgendaRules::kSlots> fundo{};
    TShape* shpMarcador; // the clicked slot

    TPanel* pnlEdicao;
    TLabel *lblCodigo, *lblNome, *lblTelefone, *lblData, *lblInicio, *lblFim, *lblValor, *lblDescricao;
    TLabel *lblProfissionalSlot, *lblAgendadoPor, *lblAlteradoPor, *lblReagendadoPor;
    TFlatEdit* FlatEdit1; // "Código"
    TButton* btnF2;
    TButton* btnNovo;
    TButton* btnVerCadastro;
    TFlatEdit* FlatEdit2;     // "Nome"
    TFlatEdit* FlatEdit3;     // "Telefone"
    TCheckBox* suiCheckBox2;  // "Desmarcou"
    TComboBox* FlatComboBox3; // the reason
    TCheckBox* suiCheckBox1;  // "Confirmou horário"
    TCheckBox* suiCheckBox3;  // "Horário Indisponível"
    TCheckBox* suiCheckBox4;  // "Já tem Raio - X", not shown here
    TFlatEdit* FlatEdit4;     // "Data"
    TComboBox* FlatComboBox4; // "Início"
    TComboBox* FlatComboBox5; // "Fim"
    TFlatEdit* FlatEdit5;     // "Valor"
    TMemo* FlatMemo1;         // "Descrição*"
    TEdit* edtProfissional;
    TEdit* edtAgendadoPor;
    TEdit* edtAlteradoPor;
    TEdit* edtReagendadoPor;
    TButton* btnHistorico; // "Histórico de agendamento"
    TButton* FlatButton41; // "F4 - SALVAR"
    TButton* FlatButton42; // "F5 - EXCLUIR"
    TButton* FlatButton6;  // "CANCELAR"

    // ---- Legend ------------------------------------------------------------------------------
    TPanel* pnlLegenda;

    // ---- Shared state ------------------------------------------------------------------------
    QString DataSelecionada;                                     // dd/mm/yyyy
    QStringList ListaCodigos, ListaParceiros, ListaCodParceiros; // parallel to the chooser
    int CodigoParceiro = 0;                                      // the partner line's code, 0 none
    QStringList HorariosOcupados;
    int CodigoHorario = -1;
    int CodigoCliente = -1;
    QString DescricaoOriginal;
    QString HorarioOriginal;
    int UsuarioAlterou = -1;
    int UsuarioReagendou = -1;
    // What the big agenda grid hands back.
    QString DataEscolhida;
    int ProfissionalEscolhido = -1;
    QString HoraEscolhida;
    int UsuarioEscolha = 0;

    // The login and the clock (the data module's and the machine's unless a test sets them).
    int UserCode = 0;
    QString UserLogin;
    bool ReceberRight = false;
    bool ActivityLogOn = false;
    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };

    // The selected professional's code, 0 for "TODOS".
    int ProfissionalSelecionado() const;
    // What the last painting gave (the day grid's model).
    const AgendaRules::TDayPaint& Pintura() const { return pintura_; }
    bool GradeCheia() const;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatComboBox2Change(TObject* Sender);
    void ColorirHorario();
    // The selected date becomes `date` (the calendar's day click): the panel cleared, the grid
    // painted at its full size.
    void SelecionaData(rtl::TDateTime date);

    // ---- The calendar ------------------------------------------------------------------------
    // The month of the list in the year of the field, with the counts; the moons shown again
    // when they were. A year that forms no date raises before anything changes.
    void montadias();
    void b42Click(TObject* Sender);
    void MarcaDia();
    void hoje();
    void btnAnteriorClick(TObject* Sender);
    void btnProximoClick(TObject* Sender);
    void PegarTodasLua();
    void EsconderLua();
    // F3: shows the moons of the month's days, or hides them.
    void MostrarLua();
    // The day of button number (1 to 42).
    rtl::TDateTime DiaDoBotao(int number) const { return dias_[number - 1].Date; }

    // ---- The customer and the hand-offs -----------------------------------------------------
    void SelecionaCliente(int code);
    void FlatEdit1Exit(TObject* Sender);   // "Código" left
    void FlatEdit2Change(TObject* Sender); // "Nome" changed
    void btnF2Click(TObject* Sender);
    void btnNovoClick(TObject* Sender);
    void btnVerCadastroClick(TObject* Sender);
    void btnConsultarDebitoClick(TObject* Sender);
    void btnAgendaCompletaClick(TObject* Sender);
    // The prints and the history.
    void FlatButton14Click(TObject* Sender); // "Imprimir Agenda"
    void FlatButton11Click(TObject* Sender); // "Hist. Agendamento": a customer through the lookup
    void FlatButton9Click(TObject* Sender);  // "Histórico de agendamento": the linked customer
    void FlatButton12Click(TObject* Sender); // "Termo Quiosque": two copies in one preview
    void FlatButton13Click(TObject* Sender); // "Termo Salão"
    // Opens the slot the big grid handed back: the professional, the day, the slot's click.
    void Incluir(int professional, const QString& hora, const QString& dia);
    void h1Click(TObject* Sender);
    void FlatButton41Click(TObject* Sender);
    void FlatButton42Click(TObject* Sender);
    void FlatButton6Click(TObject* Sender);
    void FlatMemo1KeyPress(TObject* Sender, QChar& Key);
    void suiCheckBox2Click(TObject* Sender);
    void limpar();
    void Bloqueia();
    void Libera();

private:
    void Trava(bool enabled);
    void GradeTamanho(bool cheia);
    void NovoAgendamento(int slot);
    void CarregaAgendamento(const AgendaRules::TLoaded& l);
    void Informa(const QString& text, TMsgDlgType type);
    int SlotDe(TObject* sender) const;

    void PintaDia(int i, const AgendaRules::TCalendarDay& dia, int total);
    void EscreveCliente(const QString& code, const QString& name, const QString& phone);
    // The term's professional; false with the message when the chooser is on "TODOS".
    bool ProfissionalDoTermo(int& code);

    TDatabase* db_;
    AgendaRules::TDayPaint pintura_;
    std::array<AgendaRules::TCalendarDay, AgendaRules::kDays> dias_{};
    bool navegando_ = false;   // "<" and ">" change month and year as one rebuild
    bool programando_ = false; // "Nome" set by the program, not typed
};

extern TAgendaF* AgendaF;

namespace AgendaU {
// The agenda in the main window's registry.
void RegisterScreens();
} // namespace AgendaU
