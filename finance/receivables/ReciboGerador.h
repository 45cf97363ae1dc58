#pragma once
// The receipt generator's inputs ("Gerador de Recibos", TcadReciboF): what a receipt of the
// receivables hands it before its "Visualizar Impressão" runs. The folder that builds the
// generator registers how to fill and run it; until then the A4 receipts are not available.

#include <QString>
#include <QStringList>

#include <functional>

namespace ReciboGerador {

struct TCampos {
    bool SemEscolhaEmpresa = true; // the generator's own company chooser stays closed
    int CodEmpresa = 0;            // the receipt's company; 0: the current one
    int NumeroProposto = 0, NumeroImpresso = 0;
    bool Fiscal = false;
    QString Cliente;                    // "Cliente:"
    int CodCliente = 0;                 // the generator's customer query (:pCodCliente)
    QString RotuloDocumento, Documento; // "CPF:" / "CNPJ:" and the masked number
    QString RotuloRegistro, Registro;   // "R.G.:" / "I.E.:"
    QString Valor;                      // "########0.00"
    QString Referente;                  // the description, payment section and notices
    QString Localidade;                 // place and date
    QString Empresa;                    // the company's registered name
    QStringList Cheques;
    QString Endereco;
    QString EmailPara;             // the preview's e-mail recipient (document "RECIBO")
    bool Pagamento = false;        // a receipt of money paid out (the free receipt's "Pagamento de conta")
    bool RecebimentoConta = false; // a receipt of money received on account
};

using TGerador = std::function<void(const TCampos&)>;
// Registered under the generator's class name, "TcadReciboF"; an empty one unregisters.
void Registra(TGerador gerador);
bool Disponivel();
// Sets the preview's e-mail context, runs the generator and clears the context again.
void Visualiza(const TCampos& campos);

inline const QString kIndisponivel = QStringLiteral("O gerador de recibos ainda não está disponível nesta versão.");

} // namespace ReciboGerador
