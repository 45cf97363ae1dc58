#pragma once
// The service invoice (NFS-e) of a sale: the menu state kept in VENDA and the proposed description
// and value from the sale's lines. The invoice's settings and mapping are the NFS-e engine's
// (fiscal/nfse/NfseSettings.h) and the RPS counter the company's (core/EmpresaRps.h); both are
// named here as well, for the sale's screens.

#include "core/EmpresaRps.h"
#include "fiscal/nfse/NfseSettings.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace CadVendaNfse {

using EmpresaRps::AvancaRps;
using EmpresaRps::RpsProposto;
using NfseSettings::ConfigDaEmpresa;
using NfseSettings::ConfigNfse;
using NfseSettings::EmpresaNfse;
using NfseSettings::EntidadesXml;
using NfseSettings::FaltaParaNfse;
using NfseSettings::FaltaTomador;
using NfseSettings::MontaNfse;
using NfseSettings::NfseDaDescricao;
using NfseSettings::PastaSchemas;
using NfseSettings::Prestador;
using NfseSettings::RecusaEnvio;
using NfseSettings::RegimeEspecial;
using NfseSettings::SemCredenciais;
using NfseSettings::TAmbiente;
using NfseSettings::TConfigNfse;
using NfseSettings::TDescricaoNfse;
using NfseSettings::TEmpresaNfse;
using NfseSettings::TEnderecoNfse;
using NfseSettings::TEntradaNfse;
using NfseSettings::TFaltaCampo;
using NfseSettings::TFaltaTomador;
using NfseSettings::TLeitor;
using NfseSettings::TNfse;
using NfseSettings::Tomador;
using NfseSettings::TProvedor;
using NfseSettings::TValoresNfse;
using NfseSettings::Valores;

// The menu of "F11 - NFS-e" from the VENDA row.
struct TMenuNfse {
    bool Gerar = false, Cancelar = false, Imprimir = false;
};
TMenuNfse MenuNfse(const QString& transmitida, const QString& cancelada, const QString& caminho);

// One line of the document as the description walks it.
struct TLinhaNfse {
    QString Servico, Complemento, TipoVendaItem;
    double Quantidade = 0;
    rtl::Currency Valor;
};
struct TPropostaNfse {
    QString Texto; // the memo "Serviço prestado"
    QString Valor; // "Valor do Serviço:" formatted "0,00"
};
TPropostaNfse Proposta(const QList<TLinhaNfse>& linhas, bool somenteServicos, const QString& descricaoFixa,
                       const QString& ramoAtividade);

// The stored lines of the sale, with their complements, as the description walks them.
QList<TLinhaNfse> Linhas(TDatabase& db, const QVariant& sale);
// The proposal of the sale's description: a fixed description reads no line.
TPropostaNfse PropostaDaVenda(TDatabase& db, const QVariant& sale, bool somenteServicos, const QString& descricaoFixa,
                              const QString& ramoAtividade);

} // namespace CadVendaNfse
