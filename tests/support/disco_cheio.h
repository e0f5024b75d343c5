#pragma once

// Um disco cheio até o último byte, como o SQLite o vê: enquanto o objeto vive, toda
// gravação que aumentaria um arquivo (um diário, um temporário, uma página a mais) falha
// como num disco sem espaço; a que cai dentro do que o arquivo já tem passa.
class DiscoCheio {
public:
    DiscoCheio();
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;

    bool instalado() const { return instalado_; }

private:
    bool instalado_ = false;
};
