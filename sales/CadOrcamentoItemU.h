#pragma once
// "Itens do Orçamento": adds lines to the quote screen's lines, a product found and priced here
// or a service typed by the user, offered to or received from the customer; stays open for any
// number of lines.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TCadOrcamentoF;

// What the quote screen hands the item form: its lines, the quote row they belong to and the
// number of its last line, which the form raises for each line it adds.
struct TQuoteLines {
    TQuoteLines(TQuery& lines, TQuery& quote, int& lastItemNumber)
        : Lines(&lines), Quote(&quote), LastItemNumber(&lastItemNumber)
    {
    }
    // The quote screen's own (made beside that screen).
    TQuoteLines(TCadOrcamentoF* quote);
    TQuery* Lines;
    TQuery* Quote;
    int* LastItemNumber;
};

class TCadOrcamentoItemF : public TForm {
public:
    TCadOrcamentoItemF(QWidget* owner, const TQuoteLines& quote);
    ~TCadOrcamentoItemF() override;

    rtl::Currency UnitPrice;
    rtl::Currency GrossAmount;
    QString SortField = QStringLiteral("NOME_PRODUTO");
    QChar LastKey;
    QString TypeAhead;

    TQuery* qryLocaliza;
    TDataSource* dsLocaliza;
    TDataSource* dsItem;       // the quote screen's lines
    TDBEdit* suiDBEdit11;      // "Data Proposta*"
    TEdit* suiEdit1;           // product search
    TButton* suiButton3;       // "&Novo"
    TRadioButton* rbIniciaCom; // "&Inicia com..."
    TRadioButton* rbContenha;  // "&Contenha..."
    TCheckBox* chkIncremental;
    TCheckBox* chkEnterIncluir; // "Incluir 1 Produto ao pressionar &enter sobre ele"
    TCheckBox* chkLeitor;       // "&Vender 1 produto ao passar o leitor de código de barras"
    TDBGrid* suiDBGrid1;
    TLabel* lblEncontrados; // "Produtos encontrados:"
    TDBRadioGroup* rgSaida; // " Saída de "
    TDBRadioGroup* rgTipo;  // " Tipo da Proposta "
    TLabel* lblDescricao;
    TDBEdit* DBEdit1;    // description
    TDBEdit* suiDBEdit3; // "Qtde Vendida*"
    TDBEdit* suiDBEdit1; // "Vlr. Unitário"
    TDBEdit* suiDBEdit5; // "Total Bruto"
    TDBEdit* suiDBEdit2; // "Desc. (R$)"
    TEdit* suiEdit3;     // "Desc. (%)"
    TDBEdit* suiDBEdit4; // "Total Líquido"
    TLabel* lblTotalBruto;
    TLabel* lblTotalLiquido;
    TPanel* pnlIncluido; // the banner
    TTimer* Timer1;      // hides the banner
    TTimer* Timer2;      // clears the type-ahead
    TButton* suiButton1; // "F4 - Fechar"
    TButton* suiButton2; // "F5 - Incluir Produto"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void localiza(QChar typed = QChar());
    void PegaValorProduto();
    void suiButton2Click(TObject* Sender);
    void QuantityExit();
    void NetExit();
    void PriceExit();
    void PercentChange();
    void PercentExit();
    void DateExit();
    void GridKeyPress(QChar& Key);
    void GridEnter();
    void Timer1Timer(TObject* Sender);

    // The main window's quick sale: the banner's timer closes the form once while it runs.
    static bool& QuickSaleActive();
    static bool& QuickSaleDone();

private:
    void SaveOptions();
    // " Saída de " names the description and the include button.
    void RelabelKind();
    void NewLine();
    bool PriceRight() const;
    double Qty() const;
    void SetLine(const char* field, double value);
    void SetLine(const char* field, rtl::Currency value);
    double Line(const char* field) const;
    TQuoteLines quote_;
    TDatabase* db_;
    bool loadingOptions_ = false;
    bool pricing_ = false;
    QString rememberedUnit_;
    QString percentOnEnter_;
};
