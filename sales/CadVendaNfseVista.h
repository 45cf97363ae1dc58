#pragma once
// The sale's service invoice (NFS-e) behind "F11 - NFS-e" and its menu: the component's settings
// from the company row, the menu by the invoice's state, the checks and the invoice's fields, the
// RPS number and the hand-over to the NFS-e area that sends, cancels and prints. What it reads of
// the sale and its customer, and what it opens on the screen, comes through TNfseVenda.

#include "sales/CadVendaNfseRules.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TButton;
class TCadClientesF;
class TDatabase;
class TMenuItem;
class TPopupMenu;

// The sale as shown: its key, its customer and its invoice's state (VENDA.NFSE_*).
struct TNfseVendaMostrada {
    QVariant Nota, Cliente;
    QString Transmitida, Cancelada, Caminho;
};

using TNfseEnvioEmail = std::function<void(const QString& to, const QString& subject, const QStringList& message)>;

// What the invoice asks of the screen it is issued from.
struct TNfseVenda {
    std::function<TNfseVendaMostrada()> Venda;
    std::function<void()> Relida;                               // the sale read again, when shown saved
    std::function<void(const QVariant& cliente)> ReabreTomador; // the customer's row read again
    std::function<QString(const char* column)> Tomador;         // a column of the customer's row
    // The customer's registration opened on the field to complete.
    std::function<void(const QVariant& cliente, std::function<void(TCadClientesF&)> prepara)> Cadastro;
    std::function<QString()> Ramo; // the company's line of business
    // The invoice's PDF shown and offered by e-mail.
    std::function<void(const QString& pdf, const TNfseEnvioEmail& send)> Email;
};

// The menu and the command the screen's form file makes.
struct TCadVendaNfseUi {
    TPopupMenu* suiPopupMenu4; // the "F11 - NFS-e" menu
    TMenuItem* GerarNFSe1;     // "Gerar NFS-e"
    TMenuItem* CancelarNFSe1;  // "Cancelar NFS-e"
    TMenuItem* ImprimirNFSe1;  // "Imprimir NFS-e"
    TButton* btnNfse;          // "F11 - NFS-e"
};

class TCadVendaNfseMenu : public QObject, public TCadVendaNfseUi {
public:
    TCadVendaNfseMenu(QObject* owner, TDatabase& db, const TCadVendaNfseUi& ui, TNfseVenda venda);

    // The component's settings from the company row; throws when there are none.
    void Configura();
    // The menu's items by the shown sale's invoice and the NFS-e area's hand-over.
    void AtualizaMenu();
    void Gera();
    void Cancela();
    void Imprime();

    CadVendaNfse::TConfigNfse Config; // from Configura

private:
    // The invoice for the RPS number filled; false when it did not get through its checks.
    bool Preenche(int rps, bool somenteServicos);
    // The invoice's print, then its e-mail to the taker; with `quiet` a failed print still offers
    // the e-mail.
    void ImprimeEEnvia(const QString& file, bool quiet);

    TDatabase& db_;
    TNfseVenda venda_;
    CadVendaNfse::TNfse atual_;
};
