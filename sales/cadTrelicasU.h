#pragma once
// "Cálculo de Valor de Colunas": prices one reinforcement column of the open document from its bar
// and stirrup rows, and stores it as a row of the document screen's column table.

#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"
#include "sales/cadTrelicasRules.h"

#include <array>
#include <memory>

class TFlatEdit;
class TcadVendaF;

class TcadTrelicasF : public TForm {
public:
    // sale: the document screen whose column table is in insert or edit; db: the database (the
    // data module's when null).
    explicit TcadTrelicasF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr, TDatabase* db = nullptr);
    ~TcadTrelicasF() override;

    static constexpr int kCor = 16442840;

    TFlatEdit* FlatEdit11;  // "Markup:"
    TFlatEdit* FlatEdit2;   // "Tipos de Vergalhões:"
    TFlatEdit* FlatEdit159; // "Tipos de Estribo:"
    TFlatEdit* FlatEdit3;   // "Descrição:"
    TProgressBar* suiProgressBar1;
    TFlatEdit *FlatEdit23, *FlatEdit24, *FlatEdit25;              // "Vergalhões Usados" M, K, R$
    TFlatEdit *FlatEdit26, *FlatEdit27, *FlatEdit29, *FlatEdit28; // "Estribos Usados" M, K, UN, R$
    TFlatEdit *FlatEdit7, *FlatEdit8, *FlatEdit9;                 // "Arame Usado" (inert)
    TFlatEdit* FlatEdit37;                                        // "Peso da Coluna"
    TFlatEdit* FlatEdit30;                                        // "Valor Final"
    TButton* suiButton44;                                         // "Cadastro de Produtos"
    TButton* FlatButton1;                                         // "F4 - SALVAR"
    TPageControl* suiPageControl1;
    TTabSheet* suiTabSheet1; // "Vergalhões"
    TTabSheet* suiTabSheet2; // "Estribos"
    TTimer* Timer1;
    TFlatEdit *FlatEdit4, *FlatEdit5, *FlatEdit6; // "Arame:", "M:", "Custo:" (inert)
    TFlatEdit* FlatEdit138;                       // total bar metres
    TFlatEdit* FlatEdit1;                         // total stirrup metres
    TFlatEdit* FlatEdit158;                       // total stretch (hidden)

    struct TLinhaVergalhao {
        TLabel* Rotulo;
        TFlatEdit *Nome, *Custo, *Pernas, *Dez, *Cm, *M, *Pc, *ValorKg;
    };
    struct TLinhaEstribo {
        TLabel *Numero, *Rs;
        TFlatEdit *Nome, *Dist, *Cm, *Pc, *Gancho, *Qtde, *M, *ValorKg;
        std::array<TFlatEdit*, 4> Lado;
    };
    std::array<TLinhaVergalhao, TrelicasRules::Linhas> Verg;
    std::array<TLinhaEstribo, TrelicasRules::Linhas> Est;

    const TrelicasRules::TColuna& Coluna() const { return col_; }

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton44Click(TObject* Sender);
    void suiPageControl1Change(TObject* Sender);
    // false when the column was refused (a stirrup with a product and no spacing).
    bool FlatButton1Click(TObject* Sender);
    void BuscaVergalhao(int row);
    void BuscaEstribo(int row);

private:
    void Le();     // the typed texts into the column
    void Mostra(); // the column's texts into the controls, starting no lookup
    void Evento(void (*step)(TrelicasRules::TColuna&));
    void Carrega(const QVariantMap& row); // the column row in alteration
    std::unique_ptr<ISaleScreen> sale_;
    TDatabase* db_;
    TrelicasRules::TColuna col_;
    bool writing_ = false;
    bool lookup_ = false;
};

extern TcadTrelicasF* cadTrelicasF;
