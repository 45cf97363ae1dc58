#pragma once
// The receivables console's page "Remessa Boleto": the account, its layout setting, the counters
// of boletos and debits waiting for a remittance, the boleto and debit remittances and returns,
// "Filtrar Selecionadas" and the row menu's "Débito Automático" entries. The writes are the
// routines of BoletoRemessa, BoletoRetorno and DebitoGrava.

#include "finance/receivables/ConsolePartes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TButton;
class TCheckBox;
class TComboBox;
class TLabel;
class TRadioGroup;
class TcadConsultaReceberF;

namespace cadRemessaBoletoU {

class TPagina : public QObject {
public:
    explicit TPagina(TcadConsultaReceberF& console);

    TComboBox* cbxContas;
    QList<int> Codigos;    // parallel to cbxContas
    TRadioGroup* rgLayout; // " Layout Banco ": "CNAB240", "CNAB400"
    TCheckBox *cbProtesto, *cbReimportacao, *cbReimportacaoDeb;
    TLabel *lblBoletos, *lblDebitos;
    TButton *btnGerarRemessa, *btnRetorno, *btnFiltrarRemessa, *btnFiltrarSelecionadas;
    TButton *btnGerarRemessaDeb, *btnRetornoDeb, *btnFiltrarRemessaDeb;
    // Opens a folder or the report with a ShowWindow code (win::SW_*); tests put something else here.
    std::function<void(const QString&, int showCmd)> Abrir;

    int Conta() const; // the chosen account, 0 for none
    // The page refresh: layout from "config.ini", the pending lists, both counters.
    void Atualizar();
    void Mostrar(); // the start rules of the page
    void GerarRemessa();
    void ImportarRetorno();
    void GerarRemessaDebito();
    void ImportarRetornoDebito();
    void FiltrarSelecionadas();
    void ColocarDebito(bool colocar);

private:
    TcadConsultaReceberF& c_;
    QString ContaTexto() const;
};

// Registers the page's debit entries with the main window, which enables them.
void RegisterScreen();
// The page of a console, nullptr before HookConsole.
TPagina* PaginaDe(TcadConsultaReceberF& console);

} // namespace cadRemessaBoletoU
