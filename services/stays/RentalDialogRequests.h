#pragma once
// What the sales browser's rental menu hands to the rental dialogs and what it reads back. The
// requests live with the dialogs so that the browser, which stands above them, opens them by name
// and includes none of their forms. The dialogs register under their class names with the main
// window's screen registry and read the request of their kind while they run; until one is
// registered its entry says the screen is not available yet.

#include <QDateTime>
#include <QString>

#include <vector>

namespace PesqVendaLocacao {

inline const QString kTelaInformaMotorista = QStringLiteral("TcadInformaMotoristaF");
inline const QString kTelaAlterarMotorista = QStringLiteral("TcadAlterarMotoristaF");
inline const QString kTelaEntrega = QStringLiteral("TcadEntregaF");
inline const QString kTelaAdiarEntrega = QStringLiteral("TcadAdiarEntregaF");
inline const QString kTelaAlterarCacamba = QStringLiteral("TcadAlterarCacambaF");
inline const QString kTelaQtdeTrocada = QStringLiteral("TcadQtdeTrocadaF");

// The rental item the dialog works on: VENDAITEM (NOTA_FISCAL, COD_VENDAITEM).
struct TItemLocacao {
    int Venda = 0;
    int Item = 0;
};

// "Informe o motorista": the delivery or the pickup driver of the item.
struct TPedidoMotorista {
    TItemLocacao Item;
    // The rows the save covers, in the order they were marked (Item among them).
    std::vector<TItemLocacao> Selecao;
    bool MarcaColocada = false; // the browser placed the attendance mark for this opening
    bool Confirmado = false;    // out
};
TPedidoMotorista& PedidoMotorista();

// "Alterar": the item's two drivers, each list filtered to the active carriers and the item's
// own driver (the driver's code, 0 when the item has none).
struct TPedidoAlterarMotorista {
    TItemLocacao Item;
    int MotoristaEntrega = 0;
    int MotoristaRetirada = 0;
};
TPedidoAlterarMotorista& PedidoAlterarMotorista();

// The fields typed in one delivery dialog and offered to the next row's.
struct TCamposEntrega {
    QString Os, Letra;    // the container's order number and letter
    QString Os2, Letra2;  // the second container's
    QString EntreguePara; // VENDAITEM_FALARCOM
    bool operator==(const TCamposEntrega&) const = default;
};

// "Entrega": the delivery (or exchange) of one row.
struct TPedidoEntrega {
    TItemLocacao Item;
    QString Titulo;                // "ENTREGA DE ..." or "TROCA DE ..."
    TCamposEntrega Campos;         // in: the previous row's; out: what was typed
    bool Confirmado = false;       // out
    bool EntregaDeProduto = false; // out: the row was goods
    bool EntregaValorZero = false; // out: the row's total was 0
};
TPedidoEntrega& PedidoEntrega();

// "Alterar data" in the mode "ADIAR": the item's dates; the second date shows FIM when the item
// has one, else the planned pickup.
struct TPedidoAdiarEntrega {
    TItemLocacao Item;
    QString Modo = QStringLiteral("ADIAR");
    QDateTime SegundaData;
    bool Confirmado = false; // out
    // The exchange and withdrawal modes ("TROCAR", "RETIRAR", "CONFIRMAR TROCA", "CONFIRMAR
    // RETIRADA"): the dialog's title, the caption of its first date when renamed ("Data
    // encerramento"), the moment proposed in it (FIM, or VENDAITEM_DT_RETIRADA when confirming) and
    // the quantity box "Qt.Trocada" of a combined pair.
    QString Titulo, RotuloPrimeiraData;
    QDateTime PrimeiraData;
    bool QtdeTrocada = false;
    QString OsRetirada, Letra; // in: proposed; out: what was typed ("OS Ret.", "Letra")
    // The monthly plan: only "Data Entrega" and "&Salvar", 130 x 330, the button at left 183.
    bool Mensal = false;
    // "TROCAR": the combination code "Fazer Troca" gave an item without one (0: none given),
    // taken back by the dialog when no swap is saved.
    int NovaCombinada = 0;
};
TPedidoAdiarEntrega& PedidoAdiarEntrega();

// "Retirar" of a running combined pair: the quantity withdrawn, FIM proposed.
struct TPedidoQtdeTrocada {
    TItemLocacao Item;
    QString Titulo = QStringLiteral("Retirar");
    QDateTime Fim;
    bool Confirmado = false; // out
};
TPedidoQtdeTrocada& PedidoQtdeTrocada();

// "Alterar" of the container and the order numbers, filled from the row.
struct TPedidoAlterarCacamba {
    TItemLocacao Item;
    QString Cacamba;   // PROD_APTO
    QString Os, Letra; // the digits and the other characters of the delivery order
    QString OsRetirada, LetraRetirada;
};
TPedidoAlterarCacamba& PedidoAlterarCacamba();

} // namespace PesqVendaLocacao
