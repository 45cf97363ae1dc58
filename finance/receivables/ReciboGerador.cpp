/*
 * Holds one generator callback for the whole program and runs it between setting and clearing the
 * preview's e-mail context.
 */
#include "finance/receivables/ReciboGerador.h"

#include "core/DadosU.h"

namespace ReciboGerador {

namespace {
TGerador& Atual()
{
    static TGerador g;
    return g;
}
} // namespace

void Registra(TGerador gerador) { Atual() = std::move(gerador); }

bool Disponivel() { return bool(Atual()); }

void Visualiza(const TCampos& campos)
{
    // Calling an empty std::function would throw.
    if (!Atual()) return;
    if (dadosF) {
        dadosF->ReportEmailTo = campos.EmailPara;
        dadosF->ReportEmailSubject = QStringLiteral("RECIBO");
    }
    // Clearing in a destructor also covers a generator that throws.
    struct TLimpa {
        ~TLimpa()
        {
            if (dadosF) {
                dadosF->ReportEmailTo.clear();
                dadosF->ReportEmailSubject.clear();
            }
        }
    } limpa;
    Atual()(campos);
}

} // namespace ReciboGerador
