#pragma once
// "Fim de Jogo": the winner of the match with the prize and his money position with the club.
// The operator takes his table debit off his credit balance, settles his open receivables from
// it, leaves part of the prize as credit or pays it out, looks at his receivables, and starts the
// next match with "NOVO JOGO". Every step is stored as a state of the table with its money.

#include "leisure/pontinho/cadGanhadorRules.h"
#include "platform/vcl/Forms.h"

#include <memory>

class TPontinhoMesa;
class TFlatEdit;
class TLabel;
class TButton;
class TPanel;
class TMessageDialog;

class TcadGanhadorF : public TForm {
public:
    TcadGanhadorF(QWidget* owner, TPontinhoMesa* table);
    ~TcadGanhadorF() override;

    int CodCliente = 0;
    int Posicao = 0;
    rtl::Currency DebitoAtual;
    rtl::Currency Premio;
    rtl::Currency CreditoDisponivel;
    bool Encerrado = false;
    bool SemAcertar = false;
    bool ReceberRight = false; // the user's right to the receivables

    TLabel *Label1, *Label2, *Label16;
    TLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    TFlatEdit *FlatEdit1, *FlatEdit2;
    TButton *FlatButton1, *FlatButton2, *FlatButton3, *FlatButton4, *FlatButton5, *FlatButton6, *FlatButton7;
    TPanel *Panel4, *Panel7;
    std::unique_ptr<TMessageDialog> suiMessageDialog1, suiMessageDialog4;

    void FormShow(TObject* Sender);
    void FlatButton1Click(TObject* Sender); // debit "Abater"
    void FlatButton5Click(TObject* Sender); // receivables "Abater"
    void FlatButton4Click(TObject* Sender); // "Deixar Crédito"
    void FlatButton3Click(TObject* Sender); // "Pagar Prêmio"
    void FlatButton2Click(TObject* Sender); // "Ver Débitos"
    void FlatButton7Click(TObject* Sender); // "Negociar Prêmio"
    void FlatButton6Click(TObject* Sender); // "NOVO JOGO"

private:
    bool HasSlot() const { return Posicao >= 1 && Posicao <= cadPontinhoRules::kSlots; }
    // Runs a settlement step; a failure is said and nothing of it stays.
    void Step(const std::function<void()>& step);
    TPontinhoMesa* table_;
};
