#!/usr/bin/env bash
# Makes the certificates of the certificate, signing and transport tests with the openssl command
# line, into the folder given (created when missing). Nothing here is committed but this script.
#
#   ca.pem, ca.key            the test certification authority
#   outra_ac.pem              an authority that signed nothing here (a CA bundle the server is not in)
#   servidor.pem, .key        the HTTPS server of 127.0.0.1
#   empresa.pfx               CN "EMPRESA TESTE LTDA:11222333000181", otherName 2.16.76.1.3.3 = its CNPJ
#   empresa_legacy.pfx        the same in the legacy PKCS#12 encoding (RC2/3DES)
#   empresa_san.pfx           CN without ":", the CNPJ 11444777000161 only in 2.16.76.1.3.3
#   pessoa.pfx                a person: CN without ":", the CPF inside 2.16.76.1.3.1
#   vencido.pfx               the company again, expired in 2021
#   *.pem, *.key              the same certificates and keys as PEM
# Every PKCS#12 file has the password 1234.
set -euo pipefail

out=${1:?Uso: $0 PASTA}
mkdir -p "$out"
cd "$out"
# A finished folder is kept: one run of the tests makes it once.
[[ -f .pronto ]] && exit 0
find . -mindepth 1 -delete
umask 077

cat > ac.cnf <<'CNF'
[ca]
default_ca = teste
[teste]
dir = .
database = index.txt
new_certs_dir = emitidos
serial = serial
default_md = sha256
policy = livre
unique_subject = no
email_in_dn = no
[livre]
countryName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied
[servidor]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
[empresa]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage = clientAuth,emailProtection
subjectAltName = @san_empresa
[san_empresa]
email = contato@empresateste.com.br
otherName.1 = 2.16.76.1.3.4;OCT:0101198011144477735000000000000000000000000000SSPSP
otherName.2 = 2.16.76.1.3.2;OCT:RESPONSAVEL TESTE
otherName.3 = 2.16.76.1.3.3;OCT:11222333000181
otherName.4 = 2.16.76.1.3.7;OCT:000000000000
[empresa_san]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = @san_empresa_san
[san_empresa_san]
otherName.1 = 2.16.76.1.3.2;PRINTABLESTRING:OUTRO RESPONSAVEL
otherName.2 = 2.16.76.1.3.3;PRINTABLESTRING:11444777000161
[pessoa]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = @san_pessoa
[san_pessoa]
otherName.1 = 2.16.76.1.3.1;OCT:0101198011144477735000000000000000000000000000SSPSP
otherName.2 = 2.16.76.1.3.6;OCT:000000000000
CNF
mkdir emitidos
: > index.txt
# Serials with the high bit set: their DER form carries a leading zero byte that is not part of
# the number.
echo 9A3F000001 > serial

autoridade() { # name, subject
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days 7300 -subj "$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
emitir() { # name, subject, section, [start end]
  openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
  local datas=(-days 3650)
  [[ $# -ge 5 ]] && datas=(-startdate "$4" -enddate "$5")
  openssl ca -batch -notext -preserveDN -config ac.cnf -cert ca.pem -keyfile ca.key -extensions "$3" \
    "${datas[@]}" -in "$1.csr" -out "$1.pem" 2>/dev/null
}
pfx() { # name, [extra options]
  local nome=$1; shift
  openssl pkcs12 -export "$@" -inkey "$nome.key" -in "$nome.pem" -certfile ca.pem -passout pass:1234 \
    -out "${PFX_NAME:-$nome}.pfx"
}

autoridade ca "/C=BR/O=ICP-Brasil/OU=Teste/CN=AC TESTE MIRAV RFB v5"
autoridade outra_ac "/C=BR/O=Outra/CN=AC ESTRANHA"
emitir servidor "/CN=127.0.0.1" servidor
emitir empresa "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:11222333000181" empresa
emitir empresa_san "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA SAN LTDA" empresa_san
emitir pessoa "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=FULANO DE TAL" pessoa
emitir vencido "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:11222333000181" empresa \
  20200101000000Z 20210101120000Z
pfx empresa
PFX_NAME=empresa_legacy pfx empresa -legacy
pfx empresa_san
pfx pessoa
pfx vencido
rm -f ./*.csr
touch .pronto
