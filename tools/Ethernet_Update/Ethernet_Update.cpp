#include <iostream>

int main()
{
    std::cerr << "Ethernet_Update: not available\n";
    return 1;
}
