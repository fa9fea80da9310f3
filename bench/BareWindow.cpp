// A bare SFML window of the main window's size at the same frame limit, drawing nothing but its
// clear colour: the yardstick against which the idle cost of the program is measured.
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <charconv>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    unsigned width = 502, height = 452, frameLimit = 40;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        unsigned* target = std::strcmp(argv[i], "--width") == 0    ? &width
            : std::strcmp(argv[i], "--height") == 0                 ? &height
            : std::strcmp(argv[i], "--frame-limit") == 0            ? &frameLimit
                                                                     : nullptr;
        const char* text = argv[i + 1];
        if (target == nullptr || std::from_chars(text, text + std::strlen(text), *target).ec != std::errc())
        {
            std::cerr << "usage: BareWindow [--width N] [--height N] [--frame-limit N]" << std::endl;
            return 2;
        }
    }
    sf::RenderWindow window(sf::VideoMode(width, height, 32), "Bare window");
    window.setFramerateLimit(frameLimit);
    window.setVerticalSyncEnabled(true);
    std::cout << "at " << window.getPosition().x << ", " << window.getPosition().y << std::endl;
    while (window.isOpen())
    {
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed)
                window.close();
        window.clear(sf::Color(0, 0, 0, 255));
        window.display();
    }
    return 0;
}
