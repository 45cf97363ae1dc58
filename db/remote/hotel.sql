-- The hotel's booking web site: its bookings and the periods the desktop sends, the guests of a
-- booking and the site's rooms.
CREATE TABLE reserva_online (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  pessoa VARCHAR(2),
  nome_razao VARCHAR(200),
  apelido_fantasia VARCHAR(200),
  rg_ie VARCHAR(30),
  cpf_cnpj VARCHAR(40),
  email VARCHAR(150),
  telefone VARCHAR(30),
  celular VARCHAR(30),
  cep VARCHAR(30),
  pais VARCHAR(20),
  cidade VARCHAR(50),
  uf VARCHAR(5),
  adultos INT,
  criancas INT,
  bebes INT,
  dias INT,
  id_apartamento INT,
  preco BIGINT,
  almoco BIGINT,
  janta BIGINT,
  pago VARCHAR(12),
  ativo VARCHAR(2),
  referente VARCHAR(20),
  tipo SMALLINT,
  transmitido VARCHAR(1),
  nota_fiscal INT,
  cod_vendaitem INT,
  checkin VARCHAR(2),
  reserva_codigo INT,
  data TIMESTAMP NULL,
  data_ini DATE,
  data_fim DATE
) CHARACTER SET utf8mb4;

CREATE TABLE reserva_online_detalhe (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(250),
  idade INT,
  id_reserva INT
) CHARACTER SET utf8mb4;

CREATE TABLE reserva_apartamento (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  num_apt VARCHAR(10),
  thor LONGBLOB
) CHARACTER SET utf8mb4;
