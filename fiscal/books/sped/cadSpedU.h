#pragma once
// "SPED Fiscal": the period and options of the company's monthly fiscal book, the generation run
// that stages the month's XML documents and writes the file in the text area, saving it, and
// the e-mails of the file and of the month's XML files to the accountant.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Workbook.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The inventory workbook of a finished layout: its cells, looks and column widths.
win::TWorkbook InventoryWorkbook(const cadSpedRules::TInventoryLayout& layout);

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TMaskEdit;
class TMemo;
class TMonthCalendar;
class TProgressBar;
class TSplashF;
namespace dfe {
class TRvdNFe;
}

class TcadSpedF : public TForm {
public:
    explicit TcadSpedF(QWidget* owner = nullptr);
    ~TcadSpedF() override;

    TComboBox* suiComboBox1; // month of the period
    TComboBox* suiComboBox2; // year of the period
    TMaskEdit* suiMaskEdit1; // first day
    TMaskEdit* suiMaskEdit2; // last day
    TMonthCalendar* MonthCalendar1;
    TComboBox* suiComboBox3; // stock month
    TComboBox* suiComboBox4; // stock year
    TCheckBox* suiCheckBox1; // "Gerar Bloco &H - Inventário"
    TCheckBox* suiCheckBox4; // "Inventário Excel"
    TEdit* suiEdit2;         // "Livro:"
    TEdit* suiEdit3;         // "Somar Qtde Estoque:"
    TEdit* suiEdit4;         // "Somar % Custo:"
    TCheckBox* suiCheckBox2; // "Arquivo S&ubstituto"
    TCheckBox* suiCheckBox7; // "Itens da saída"
    TCheckBox* CheckBox6;    // "Compras dias anterior:"
    TEdit* suiEdit1;
    TCheckBox* CheckBox7; // "Vendas dias anterior:"
    TEdit* suiEdit6;
    TCheckBox* suiCheckBox8; // "Parar Sped ao totalizar saída"
    TEdit* FilenameEdit2;    // "Arquivos XML NFCE:"
    TComboBox* suiComboBox6; // "CNPJ:"
    TButton* suiButton1;     // "&Gerar SPED"
    TButton* suiButton2;     // "    &Salvar"
    TButton* suiButton8;     // "&Enviar SPED"
    TButton* suiButton7;     // "Enviar &XML"
    TButton* suiButton3;     // "Energia/Água/Telefone"
    TMemo* suiMemo1;         // the file, editable
    TLabel* Label16;
    TProgressBar* suiProgressBar3;
    TLabel* Label9;
    TLabel* Label13; // "Saídas NFC-e:"
    TLabel* Label27; // "Canc. NFC-e:"
    TLabel* Label20; // "Saídas NF-e:"
    TLabel* Label28; // "Canc. NF-e:"
    TLabel* Label25; // "Total Saídas:" (first column)
    TLabel* Label32; // "Total Canc.:"
    TLabel* Label35; // "Total Saídas:" (third column)
    TLabel* Label22; // "Total Entradas:"
    TLabel* Label15; // "Total Estoque:"

    // ---- Run state -------------------------------------------------------------------------
    QString DataInicial;        // first day, as the date box gives it
    QString DataLimite;         // the day after the last, "DD/MM/YY"
    QString DataInicialPeriodo; // the period as register 0000 takes it
    QString DataLimitePeriodo;
    QStringList ListaUnidades;
    rtl::Currency TotalCreditosICMS;
    int TotalLinhasC = 0;
    bool OrdemPorCFOP = false;
    bool Cancelar = false;
    QString ArquivoSPED;
    // The file in the making: its lines (shown in suiMemo1 after the run) and block 9's counts
    // (Memo3).
    cadSpedRules::TSpedFrame Frame;

    // ---- Block writers -----------------------------------------------------------------------
    // The places of the register writers in the file; each writer appends through Frame and calls
    // Check() in its loops. Writers of one place run in the order they were added.
    enum class TSpedSlot {
        Opening,       // 0000, before 0001
        Block0,        // 0005 to 0220
        Block0Natures, // 0400, once the item list is done
        BlocksBC,      // blocks B and C
        BlockD,
        BlockE,
        BlockH,
        Block1
    };
    void AddWriter(TSpedSlot slot, std::function<void()> writer);
    // Lets the screen process its messages every few tens of milliseconds, and stops the run
    // (rtl::EAbort) when Escape was pressed.
    void Check();
    bool Running() const { return running_; }

    // Today for the defaults on show.
    std::function<rtl::TDateTime()> Today;
    // The period of the date boxes (valid after a run started).
    rtl::TDateTime PeriodFirst() const { return first_; }
    rtl::TDateTime PeriodLast() const { return last_; }

    // ---- Handlers ----------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiComboBox1Change(TObject* Sender);
    void suiMaskEdit1Change(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void suiComboBox6Change(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void SaveDialog1CanClose(const QString& fileName);
    void suiButton7Click(TObject* Sender);
    void suiButton8Click(TObject* Sender);
    // "Energia/Água/Telefone": the utility bills, modally.
    void suiButton3Click(TObject* Sender);
    void RERuZuze1MailProcess(int status);

    // 0000, 0005 and 0100 from the company row of the CNPJ box; 0400 of the documents' CFOPs.
    void Abertura();
    void DadosEmpresa();
    void DadosContador();
    void Participantes();
    void R0400();
    // 0190 (fills ListaUnidades), then 0200 and 0220 with the nozzle items: the run's block 0.
    void Unidades();
    void R0200();
    // Blocks B and C: the staged documents, the database's documents and the bills; an entry
    // without items shows its message, ends the block without C990 and sets Cancelar. "Total
    // Entradas:" shows the entries' total.
    void C100170();
    // Block D over the days of the date boxes; the freight documents' ICMS joins TotalCreditosICMS.
    void BlocoD();
    // Block E over the days of the date boxes with the run's ICMS credits.
    void BlocoE();
    // Block H: "Somar Qtde Estoque:" not a whole number or "Somar % Custo:" not a number with the
    // decimal comma ends the run before it, naming the field. "Total Estoque:" shows the total.
    void BlocoH();
    // Block 1: with two or more card administrators each one's totals are confirmed in "Valores
    // Adm.Cartão" (one dialog for the run) before the lines are written.
    void Bloco1();
    // The options and dates of the period for the statements (valid after a run started).
    cadSpedDocuments::TRunOptions RunOptions() const;

    // Stages the XML documents of the folder (the run's step) and fills the totals.
    void ListarArquivos(const QString& folder, bool recursive);

    // The waiting window of the e-mails.
    TSplashF* Waiting();

private:
    void RunWriters(TSpedSlot slot);
    void ShowLines();
    void ShowTotals(const cadSpedRules::TStagingTotals& t);
    cadSpedRules::TCompanyMail CompanyMail() const;
    cadSpedRules::TCompanyRow CompanyRow() const;
    void SaveAccountantEmail(const QString& email);
    void PrepareMail(const QString& fromName, const QString& subject, const QString& to);
    void SendMail(TButton* button);

    std::vector<std::pair<TSpedSlot, std::function<void()>>> writers_;
    std::unique_ptr<dfe::TRvdNFe> RvdNFe1; // reads the XML files
    std::unique_ptr<TSplashF> waiting_;
    QElapsedTimer pulse_;
    bool running_ = false;
    rtl::TDateTime first_ = 0, last_ = 0;
};

extern TcadSpedF* cadSpedF;
