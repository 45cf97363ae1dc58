#pragma once
// The desk calculator with its printable tape, and the special calculations: powers, averages,
// dates, times with a countdown, and a stopwatch.

#include "core/controls/UCalculadoraRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TcadCalculadoraF : public TForm {
public:
    explicit TcadCalculadoraF(QWidget* owner = nullptr);
    ~TcadCalculadoraF() override;

    // "Now" of the window; an empty clock is the system clock.
    using TClock = std::function<rtl::TDateTime()>;
    static void SetClock(TClock clock);
    static rtl::TDateTime ClockNow();
    // Makes the station's receipt printer current before the tape is printed; set by the program.
    static std::function<void()>& SelectPrinter();

    static constexpr TColor Cor_Total_Positivo = clBlue;
    static constexpr TColor Cor_Total_Negativo = clRed;
    static constexpr TColor Cor_Normal = clBlack;

    calculadora::TTape Tape;

    TPageControl* PageControl1;
    TTabSheet *TabCalculadora, *TabEspeciais;
    TEdit* Edit1;
    TRichEdit* edtResultado;
    TPanel* pnlVl_Final;
    TSpinEdit* txtCasas_Decimais;
    TButton* btnDigito[10];
    TButton* btnVirgula;
    TButton *btnSoma, *btnSubtrai, *btnMultiplica, *btnDivide, *btnPercent, *btnDiv, *btnMod;
    TButton *btnZerar, *btnLimpar, *btnImprimir;
    TStatusBar* StatusBar1;

    TPageControl* PageControl2;
    TTabSheet *TabPotencia, *TabMedia, *TabDatas, *TabHoras, *TabCronometro;
    TSpinEdit *spnBase, *spnExpoente;
    TButton* btnPotencia;
    TLabel* lblPotencia;
    TSpinEdit* spnMedia;
    TButton* btnInserir;
    TListBox* lstMedia;
    TLabel *lblSoma, *lblQuantidade, *lblTotal;
    TComboBox* cbDatas;
    TDateTimePicker *dtpData1, *dtpData2;
    TSpinEdit* spnDatas;
    TMonthCalendar* MonthCalendar1;
    TButton* btnCalcData;
    TLabel* lblDataResultado;
    TPanel* pnlDataResultado;
    TComboBox* cbHoras;
    TDateTimePicker *dtpHora1, *dtpHora2;
    TSpinEdit* spnHoras;
    TCheckBox* chkTimer; // "Timer Ativado (Calculo a partir da hora atual)"
    TButton* btnCalcHora;
    TLabel* lblHoraResultado;
    TPanel* pnlHoraResultado;
    TPanel* pnlCronometro;
    TButton *btnIniciar, *btnZerarCronometro;

    TTimer* Timer1; // time since the window opened
    TTimer* Timer2; // current time and the countdown
    TTimer* Timer3; // stopwatch

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void Operacao(const QString& operation);
    void btnZerarClick(TObject* Sender);
    void btnLimparClick(TObject* Sender);
    void btnImprimirClick(TObject* Sender);
    void txtCasas_DecimaisChange(TObject* Sender);
    void btnPotenciaClick(TObject* Sender);
    void btnInserirClick(TObject* Sender);
    void TabDatasShow();
    void cbDatasChange(TObject* Sender);
    void btnCalcDataClick(TObject* Sender);
    void TabHorasShow();
    void cbHorasChange(TObject* Sender);
    void btnCalcHoraClick(TObject* Sender);
    void chkTimerClick(TObject* Sender);
    void btnIniciarClick(TObject* Sender);
    void btnZerarCronometroClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);

    // The tape as HTML, as it is printed.
    QString TapeHtml() const;

private:
    void ShowTape();
    TButton* ButtonOf(Word key) const;
    rtl::TDateTime opened_ = 0;
    rtl::TDateTime stopwatchStart_ = 0;
    QString stopwatchBase_;
    std::vector<int> media_;
};
